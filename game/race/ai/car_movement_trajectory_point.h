#pragma once
// One point of an opponent's path in track space.
namespace game {

struct CarMovementTrajectoryPoint {
  float distanceFromStart = 0.0f;
  float lateralOffset = 0.0f;
  bool isNearLethalObstacle = false;

  // Distance and offset linearly with t clamped to [0, 1]; near a lethal obstacle when either is.
  static CarMovementTrajectoryPoint Lerp(const CarMovementTrajectoryPoint& a, const CarMovementTrajectoryPoint& b,
                                         float t);
};

}  // namespace game
