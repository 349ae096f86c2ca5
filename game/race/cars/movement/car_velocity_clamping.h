#pragma once
// Corrections of a car's velocity in a given frame (a unit-scale matrix and its inverse).
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace game::CarVelocityClamping {

inline constexpr float MinVelocitySqrMagnitudeToEnableClamping = 0.01f;

// Turns the horizontal part of v (in the frame) to within `allowedDegrees` of the frame's forward,
// keeping the horizontal speed and the vertical part. A car almost at rest is left alone.
engine::Vector3 ClampXZByAngleToFrameForward(const engine::Vector3& v, const engine::Matrix4x4& frame,
                                             const engine::Matrix4x4& frameInverse, float allowedDegrees);

// Limits the velocity away from the road surface to `maxAllowedVerticalVelocity`; movement toward
// the road is not limited.
engine::Vector3 ClampMaxVerticalVelocity(const engine::Vector3& v, const engine::Matrix4x4& roadMatrix,
                                         const engine::Matrix4x4& roadMatrixInverse, float maxAllowedVerticalVelocity);

}  // namespace game::CarVelocityClamping
