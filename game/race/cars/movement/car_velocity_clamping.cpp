/*
 * Both corrections take the velocity into the frame with the inverse matrix, change one part of it
 * there and bring it back with the matrix. When there is nothing to correct they return the input
 * itself, so no rounding builds up from the round trip.
 */
#include "game/race/cars/movement/car_velocity_clamping.h"

#include "engine/math/quaternion.h"

namespace game::CarVelocityClamping {

using engine::Quaternion;
using engine::Vector3;

Vector3 ClampXZByAngleToFrameForward(const Vector3& v, const engine::Matrix4x4& frame,
                                     const engine::Matrix4x4& frameInverse, float allowedDegrees) {
  if (v.SqrMagnitude() < MinVelocitySqrMagnitudeToEnableClamping) return v;
  const Vector3 local = frameInverse.MultiplyVector(v);
  const Vector3 planar{local.x, 0.0f, local.z};
  // A velocity almost wholly along the frame's up passes the first test but has no usable heading
  // to turn.
  if (planar.SqrMagnitude() < MinVelocitySqrMagnitudeToEnableClamping) return v;
  if (!(Vector3::Angle(planar, Vector3::forward) > allowedDegrees)) return v;
  // Turns from straight ahead toward the heading by the allowed angle at most: 50 degrees right
  // with 30 allowed ends at 30 degrees right.
  const Quaternion turn =
      Quaternion::RotateTowards(Quaternion::identity, Quaternion::LookRotation(planar, Vector3::up), allowedDegrees);
  const Vector3 direction = turn * Vector3::forward;
  const float planarSpeed = planar.Magnitude();
  return frame.MultiplyVector({direction.x * planarSpeed, local.y, direction.z * planarSpeed});
}

Vector3 ClampMaxVerticalVelocity(const Vector3& v, const engine::Matrix4x4& roadMatrix,
                                 const engine::Matrix4x4& roadMatrixInverse, float maxAllowedVerticalVelocity) {
  const Vector3 local = roadMatrixInverse.MultiplyVector(v);
  // With a limit of 5, a y of 8 becomes 5 while -8 stays.
  if (!(local.y > maxAllowedVerticalVelocity)) return v;
  return roadMatrix.MultiplyVector({local.x, maxAllowedVerticalVelocity, local.z});
}

}  // namespace game::CarVelocityClamping
