/*
 * Refreshes one wheel's world axes from the vehicle, turns them by the steering angle, and writes
 * the result as the wheel's world transform.
 */
#include "engine/physics/wheel_frame.h"

#include <cmath>

namespace engine {

void PlaceSteeredWheel(btRaycastVehicle& vehicle, btWheelInfo& wheel) {
  // Has to come first: it fills the hard point, direction and axle read below, from the body's
  // simulated transform, not the interpolated one.
  vehicle.updateWheelTransformsWS(wheel, false);
  const btWheelInfo::RaycastInfo& info = wheel.m_raycastInfo;
  const btVector3 up = -info.m_wheelDirectionWS;
  const btVector3& axle = info.m_wheelAxleWS;
  const btVector3 forward = up.cross(axle).normalized();
  const btScalar cosine = std::cos(wheel.m_steering), sine = std::sin(wheel.m_steering);
  // Turned by the steering about up: the frame's right (−axle, as Bullet lays the frame) and forward.
  const btVector3 right = -(axle * cosine + forward * sine);
  // At zero steering this is plain forward; at a quarter turn it becomes -axle, the unsteered
  // right.
  const btVector3 ahead = forward * cosine - axle * sine;
  btVector3 columns[3];
  // The vehicle's axis indices decide which column each vector fills; the matrix constructor takes
  // its elements row by row.
  columns[vehicle.getRightAxis()] = right;
  columns[vehicle.getUpAxis()] = up;
  columns[vehicle.getForwardAxis()] = ahead;
  wheel.m_worldTransform.setBasis(btMatrix3x3(columns[0].x(), columns[1].x(), columns[2].x(), columns[0].y(), columns[1].y(),
                                              columns[2].y(), columns[0].z(), columns[1].z(), columns[2].z()));
  wheel.m_worldTransform.setOrigin(info.m_hardPointWS + info.m_wheelDirectionWS * info.m_suspensionLength);
}

}  // namespace engine
