#pragma once
// Internal to engine/physics: a raycast-vehicle wheel's world axes and frame for the step.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine {

// The wheel's world axes (its ray's start, direction and axle) and its frame, steered but not
// rolled: the friction reads only the frame's axle, which the roll about it leaves in place, so
// this is Bullet's updateWheelTransform up to rounding, with a sine and a cosine less. The drawn
// pose, roll included, is made on its own (PhysicsWorld::GetWheelPose).
void PlaceSteeredWheel(btRaycastVehicle& vehicle, btWheelInfo& wheel);

}  // namespace engine
