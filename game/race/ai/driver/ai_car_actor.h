#pragma once
// An opponent's driver. Each physics step, after the car's own step, it tunes its speed limits by
// its gap to the player's car, steers along a short path around the obstacles ahead (rebuilt a few
// times a second, rationed across opponents) and lifts off when it heads into a lethal obstacle too
// fast. It starts with RaceStarted and stops itself when it finishes.
#include <array>
#include <vector>

#include "game/race/ai/car_movement_trajectory_point.h"
#include "game/race/ai/driver/ai_speed_tuning.h"
#include "game/race/ai/driver/car_race_progress.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/car_stopping_animation.h"

namespace game {

class ObstacleBounds;
struct AICarProfile;

class AICarActor final : public CarActor {
 public:
  static constexpr float RandomLateralOffsetRange = 3.0f;
  static constexpr int ObstaclesInFrontBufferSize = 3;

  // The race records the opponents read; null leaves them on track distances.
  static void SetRaceProgressSource(const ICarRaceProgressSource* source) { s_RaceProgressSource = source; }

  bool IsFinished() const { return isFinished; }
  // The profile it was last configured with; null before any.
  const AICarProfile* AIProfile() const { return aiProfile; }
  const AISpeedTuningState& SpeedTuningState() const { return speedTuning; }
  const std::vector<CarMovementTrajectoryPoint>& MovementTrajectory() const { return movementTrajectory; }

  float RespawnDelayOnCrash() const override;
  float TargetPositionLateralOffsetChangeSmoothingTime() const override;
  float TargetPositionLateralOffsetChangeSmoothingMaxSpeed() const override;
  float TargetPositionOffset() const override;
  bool CanAccelerate() const override { return !IsRespawning() && !isFinished; }

  void Setup(const engine::Vector3& position, const engine::Quaternion& rotation,
             const RoadSlicesMap& roadSlicesMap) override;
  void TriggerRespawn(float distanceFromStart, float respawnDelay) override;
  using CarActor::TriggerRespawn;
  float ValidateDistanceFromStartOnRespawn(float distanceFromStart) override;
  void OnRespawned() override;
  void UpdateObject(float deltaTime) override;

  void ConfigureAIProfile(const AICarProfile& profile);

  template <class V>
  void visit(V& v) {
    CarActor::visit(v);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRaceStarted();
  void OnCarFinished(CarActor* car);
  void ProcessAI(float deltaTime);
  void ProcessSpeedTuning();
  // True when it aimed at a trajectory point this step.
  bool FollowTrajectory();
  void ClampSpeedByDistanceToObstacle();
  bool CheckAngleBetweenCarVelocityAndPointInObstacle(float obstacleDistanceFromStart) const;
  void RebuildTrajectory(bool aimedAtPoint);
  void OnMovementByTrajectoryCompleted();
  void SetRandomLateralOffsetAndAccelerate();
  CarRaceProgress OwnProgress() const;
  static CarRaceProgress ProgressOf(const CarActor& car);
  float SignedDistanceAhead(float distanceFromStart) const;

  static inline const ICarRaceProgressSource* s_RaceProgressSource = nullptr;

  bool isFinished = false;
  const AICarProfile* aiProfile = nullptr;
  std::vector<CarMovementTrajectoryPoint> movementTrajectory;
  float movementTrajectoryRebuildIntervalTimer = 0.0f;
  bool isTargetPointOffsetOverrided = false;
  float targetPointOffsetOverride = 0.0f;
  AISpeedTuningState speedTuning;
  std::array<ObstacleBounds*, ObstaclesInFrontBufferSize> obstaclesInFrontBuffer{};
  CarStoppingAnimation stoppingAnimation;
  bool isAgentCounted = false;
};

}  // namespace game
