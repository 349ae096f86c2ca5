/*
 * Turns the car's pose, speed and surroundings into timed crash conditions. Off-track and
 * upside-down share one scheme: test on each call, record the place when the condition starts, add
 * up time and clear it at the first break. The stuck condition casts rays, so it tests at
 * intervals and lets the last result stand in between, while its timer keeps running. Each Process
 * returns true only when its accumulated time reaches the limit from the global parameters.
 */
#include "game/race/cars/car_crash_state_detectors.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/data/the.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/car_physics_queries.h"
#include "game/race/track/raycast_masks_and_layers.h"

namespace game {

void CarCrashStateDetectorBase::RecordCrashPoint() {
  crashEventDistanceFromStart = car.DistanceFromStart();
  crashEventPosition = car.transform().position();
}

void CarContinuousStateDetector::Reset() {
  timer = 0.0f;
  isConditionMet = false;
}

bool CarContinuousStateDetector::Process(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                                         float roadWidth, float timeDelta) {
  if (!IsConditionMet(roadNormal, roadSurfaceTRSMatrixInverse, roadWidth)) {
    Reset();
    return false;
  }
  // Recorded only on the change from false to true, so the crash point stays where trouble began
  // while the car slides on.
  if (!isConditionMet) {
    RecordCrashPoint();
    isConditionMet = true;
  }
  // The starting call counts too: with a limit of 1 s and steps of 0.5 s, the second call in a row
  // reports the crash.
  timer += timeDelta;
  return timer >= DetectionTime();
}

bool CarOffTrackStateDetector::IsConditionMet(const engine::Vector3&, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                                              float roadWidth) const {
  // In the road frame x runs across from the centre line and y upwards: on a road 10 wide, x = 5
  // or x = -5 already counts as off.
  const engine::Vector3 local = roadSurfaceTRSMatrixInverse.MultiplyPoint3x4(car.transform().position());
  return std::fabs(local.x) >= roadWidth * 0.5f || local.y < CarYPositionInRoadSurfaceSpaceToAssumeThatCarUnderRoad;
}

float CarOffTrackStateDetector::DetectionTime() const { return The::GlobalGameParameters().CarOffTrackStateDetectionTime; }

bool CarUpsideDownStateDetector::IsConditionMet(const engine::Vector3& roadNormal, const engine::Matrix4x4&, float) const {
  return engine::Vector3::Dot(roadNormal, car.transform().up()) <= CarUpsideDownDotValueThreshold;
}

float CarUpsideDownStateDetector::DetectionTime() const {
  return The::GlobalGameParameters().CarUpsideDownStateDetectionTime;
}

void CarStuckStateDetector::Reset() {
  timer = 0.0f;
  // Filled rather than zeroed, so the next slow call checks at once instead of waiting out an
  // interval.
  groundAndObstaclesInFrontCheckTimer = IntervalForCheckOfObstaclesInFrontAndGroundUnderWheels;
  isConditionMet = false;
}

bool CarStuckStateDetector::AdvanceCrashTimer(float timeDelta) {
  timer += timeDelta;
  return timer >= The::GlobalGameParameters().CarStuckStateDetectionTime;
}

bool CarStuckStateDetector::Process(const engine::Vector3&, const engine::Matrix4x4&, float, float timeDelta) {
  if (car.SpeedInKmPerHour() >= CarSpeedThresholdToAssumeThatCarIsMoving) {
    if (isConditionMet) Reset();
    return false;
  }
  groundAndObstaclesInFrontCheckTimer += timeDelta;
  if (groundAndObstaclesInFrontCheckTimer >= IntervalForCheckOfObstaclesInFrontAndGroundUnderWheels) {
    // Keeps the remainder, so checks hold their average pace: after a reset, a step of 0.02 brings
    // the timer to 0.27, runs the check and leaves 0.02.
    groundAndObstaclesInFrontCheckTimer -= IntervalForCheckOfObstaclesInFrontAndGroundUnderWheels;
    const bool blocked = IsObstacleInFront() || !IsGroundUnderWheels();
    if (blocked) {
      if (isConditionMet) return AdvanceCrashTimer(timeDelta);
      isConditionMet = true;
      RecordCrashPoint();
    } else {
      if (!isConditionMet) return false;
      // Also refills the interval timer, so the next slow call looks again immediately.
      Reset();
    }
  }
  return isConditionMet && AdvanceCrashTimer(timeDelta);
}

bool CarStuckStateDetector::IsObstacleInFront() const {
  const engine::Bounds& bounds = car.CarBounds();
  // Width of the fan of rays, pulled in 0.1 from each side. With a half width of 0.9 it is 1.6,
  // which gives 8 rays about 0.23 apart, since 8 rays span 7 gaps.
  const float width = 2.0f * (bounds.extents.x - FirstRaycastForObstacleCheckOffsetFromCarSide);
  int lines = static_cast<int>(std::nearbyint(width / DistanceBetweenRaycastsForObstaclesCheck));  // halves to even
  if (lines == 0) lines = 1;
  // Only a clearly negative width gets here; one that rounds to 0 still casts a single ray.
  if (lines < 1) return false;
  const engine::Transform& transform = car.transform();
  const engine::Matrix4x4 carMatrix =
      engine::Matrix4x4::TRS(transform.position(), transform.rotation(), engine::Vector3::one);
  // Front face of the bounds; each ray starts 0.25 behind it and ends 0.25 ahead.
  const float z = bounds.center.z + bounds.extents.z;
  const float step = lines > 1 ? width / static_cast<float>(lines - 1) : 0.0f;
  const uint32_t mask = RaycastMasksAndLayers::RoadAndDefaultLayerMask();
  float x = bounds.center.x - width * 0.5f;
  for (int i = 0; i < lines; ++i, x += step) {
    const engine::Vector3 from = carMatrix.MultiplyPoint3x4(
        {x, RaycastVerticalOffsetFromCarBottom, z - RaycastAdditionalDistanceToCheckForObstaclesInFront});
    const engine::Vector3 to = carMatrix.MultiplyPoint3x4(
        {x, RaycastVerticalOffsetFromCarBottom, z + RaycastAdditionalDistanceToCheckForObstaclesInFront});
    engine::RaycastHit hit;
    if (!CarPhysicsQueries::Current().Linecast(from, to, mask, hit)) continue;
    // A moving body (another car) in the way does not make the car stuck.
    if (hit.rigidbody == nullptr || hit.rigidbody->isKinematic()) return true;
  }
  return false;
}

bool CarStuckStateDetector::IsGroundUnderWheels() const {
  const engine::Vector3 down = -car.transform().up();
  const uint32_t mask = RaycastMasksAndLayers::RoadAndDefaultLayerMask();
  int contacts = 0;
  for (const engine::Ref<engine::WheelCollider>& wheel : car.Wheels()) {
    if (!wheel) continue;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    engine::RaycastHit hit;
    // Measured from the wheel's centre along the car's own down, not the world's: a radius of 0.35
    // gives a ray of 0.5. An empty wheel slot adds no contact.
    if (CarPhysicsQueries::Current().Linecast(position, position + down * (wheel->radius() + GroundCheckRaycastAdditionalLength),
                                              mask, hit))
      ++contacts;
  }
  // On four wheels one may hang in the air; two hanging count as no ground.
  return contacts >= MinRequiredWheelsGroundContacts;
}

}  // namespace game
