#pragma once
// The three conditions that count as a crash. Each needs its condition to hold without a break for
// its detection time (GlobalGameParameters) and remembers where the car was when it began.
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "game/race/cars/car_crash_data.h"

namespace game {

class CarActor;

class CarCrashStateDetectorBase {
 public:
  explicit CarCrashStateDetectorBase(CarActor& car) : car(car) {}
  virtual ~CarCrashStateDetectorBase() = default;

  virtual float CrashEventDistanceFromStart() const { return crashEventDistanceFromStart; }
  virtual engine::Vector3 CrashEventPosition() const { return crashEventPosition; }
  // The condition holds now, whether or not its time has run out.
  virtual bool IsCrashDetected() const { return isConditionMet; }
  virtual ECarCrashReason CrashReason() const = 0;
  virtual void Reset() = 0;
  // True once the condition has held for the detection time.
  virtual bool Process(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                       float roadWidth, float timeDelta) = 0;

 protected:
  // The car's distance and position at the moment the condition began.
  void RecordCrashPoint();

  CarActor& car;
  float crashEventDistanceFromStart = 0.0f;
  engine::Vector3 crashEventPosition;
  bool isConditionMet = false;
  float timer = 0.0f;
};

// A condition tested afresh each call: any break clears the timer.
class CarContinuousStateDetector : public CarCrashStateDetectorBase {
 public:
  using CarCrashStateDetectorBase::CarCrashStateDetectorBase;
  void Reset() override;
  bool Process(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse, float roadWidth,
               float timeDelta) override;

 protected:
  virtual bool IsConditionMet(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                              float roadWidth) const = 0;
  virtual float DetectionTime() const = 0;
};

// Beside the road (|x| at least half the road width in the road frame) or under it.
class CarOffTrackStateDetector final : public CarContinuousStateDetector {
 public:
  static constexpr float CarYPositionInRoadSurfaceSpaceToAssumeThatCarUnderRoad = -0.2f;
  using CarContinuousStateDetector::CarContinuousStateDetector;
  ECarCrashReason CrashReason() const override { return ECarCrashReason::OffTrack; }

 protected:
  bool IsConditionMet(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                      float roadWidth) const override;
  float DetectionTime() const override;
};

// The car's up points away from the road normal (or along the road).
class CarUpsideDownStateDetector final : public CarContinuousStateDetector {
 public:
  static constexpr float CarUpsideDownDotValueThreshold = 0.0f;
  using CarContinuousStateDetector::CarContinuousStateDetector;
  ECarCrashReason CrashReason() const override { return ECarCrashReason::TurnedOver; }

 protected:
  bool IsConditionMet(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                      float roadWidth) const override;
  float DetectionTime() const override;
};

// Below 1 km/h and blocked by something solid in front or short of ground under its wheels,
// looked at every 0.25 s.
class CarStuckStateDetector final : public CarCrashStateDetectorBase {
 public:
  static constexpr float CarSpeedThresholdToAssumeThatCarIsMoving = 1.0f;
  static constexpr float IntervalForCheckOfObstaclesInFrontAndGroundUnderWheels = 0.25f;
  static constexpr float RaycastAdditionalDistanceToCheckForObstaclesInFront = 0.25f;
  static constexpr float FirstRaycastForObstacleCheckOffsetFromCarSide = 0.1f;
  static constexpr float DistanceBetweenRaycastsForObstaclesCheck = 0.2f;
  static constexpr float RaycastVerticalOffsetFromCarBottom = 0.35f;
  static constexpr int MinRequiredWheelsGroundContacts = 3;
  static constexpr float GroundCheckRaycastAdditionalLength = 0.15f;

  using CarCrashStateDetectorBase::CarCrashStateDetectorBase;
  ECarCrashReason CrashReason() const override { return ECarCrashReason::Stuck; }
  void Reset() override;
  bool Process(const engine::Vector3& roadNormal, const engine::Matrix4x4& roadSurfaceTRSMatrixInverse, float roadWidth,
               float timeDelta) override;

  bool IsObstacleInFront() const;
  bool IsGroundUnderWheels() const;

 private:
  bool AdvanceCrashTimer(float timeDelta);

  float groundAndObstaclesInFrontCheckTimer = 0.0f;
};

}  // namespace game
