/*
 * Works out a car's speed in km/h in the plane of the road and changes velocities to match a given
 * speed. The vector functions first turn the velocity into the road frame, where y is the part
 * along the normal, so climbing or falling never counts as speed. The scalar functions work on
 * km/h values alone.
 */
#include "game/race/cars/movement/car_speed.h"

#include "engine/math/scalar.h"

namespace game::CarSpeed {

float InRoadPlaneKmPerHour(const engine::Vector3& velocity, const engine::Matrix4x4& roadMatrixInverse) {
  const engine::Vector3 local = roadMatrixInverse.MultiplyVector(velocity);
  return engine::Vector3{local.x, 0.0f, local.z}.Magnitude() * VelocityToSpeedInKMPerHourConvertationK;
}

float ShownKmPerHour(float speedKmPerHour, float maxSpeedKmPerHour, float maxSpeedByCarTier) {
  return engine::Mathf::Lerp(0.0f, maxSpeedByCarTier, engine::Mathf::InverseLerp(0.0f, maxSpeedKmPerHour, speedKmPerHour));
}

float LimitTargetKmPerHour(float speedKmPerHour, float maxSpeedKmPerHour, float minSpeedKmPerHour) {
  // With a maximum of 200 and a minimum of 50, 230 gives 200, 30 gives 50 and 120 gives -1. With a
  // maximum of 40 below that minimum, 45 gives 50.
  if (speedKmPerHour > maxSpeedKmPerHour && maxSpeedKmPerHour > minSpeedKmPerHour) return maxSpeedKmPerHour;
  if (minSpeedKmPerHour > 0.0f && speedKmPerHour < minSpeedKmPerHour) return minSpeedKmPerHour;
  return -1.0f;
}

engine::Vector3 WithRoadPlaneSpeed(const engine::Vector3& velocity, float targetKmPerHour,
                                   const engine::Matrix4x4& roadMatrix, const engine::Matrix4x4& roadMatrixInverse) {
  const engine::Vector3 local = roadMatrixInverse.MultiplyVector(velocity);
  // A target of 72 km/h becomes a planar length of 72 / 3.6 = 20.
  const engine::Vector3 planar =
      engine::Vector3{local.x, 0.0f, local.z}.Normalized() * (targetKmPerHour / VelocityToSpeedInKMPerHourConvertationK);
  return roadMatrix.MultiplyVector({planar.x, local.y, planar.z});
}

}  // namespace game::CarSpeed
