#pragma once
// Short paths around obstacles in track space for the opponents: the obstacles ahead (from the
// register) become free lateral corridors, corridors overlapping along the track form groups, one
// corridor per group is chosen, and its ends become trajectory points. Main thread only: the
// obstacle buffers and corridor lists are shared and reused by every opponent.
#include <span>
#include <vector>

#include "engine/math/bounds.h"
#include "game/race/ai/car_movement_trajectory_point.h"
#include "game/race/ai/movement_window.h"

namespace game {

class ObstacleBounds;
class RoadSlicesMap;

class ObstacleAvoidanceTrajectoryBuilder {
 public:
  static constexpr float MovementWindowMinWidthRequired = 1.5f;
  static constexpr float AdditionalFrontAndBackSpacingForTrajectoryPoints = 1.0f;
  static constexpr float MinDistanceByZBetweenTrajectoryPointForMerge = 2.0f;
  static constexpr float MaxDistanceByZBetweenTwoTrajectoryPoints = 15.0f;
  // Gaps up to this long are left as they are.
  static constexpr float MinDistanceByZForGapFilling = 15.1f;
  static constexpr int MaxGapFillingPasses = 50;
  static constexpr int LethalObstaclesBufferSize = 10;
  static constexpr int NonLethalObstaclesBufferSize = 5;
  // Room made once for the window lists and every opponent's trajectory, well above what the
  // obstacle buffers can produce, so builds during a race do not allocate.
  static constexpr size_t MovementWindowsCapacity = 256;
  static constexpr size_t TrajectoryPointsCapacity = 256;

  ObstacleAvoidanceTrajectoryBuilder() = delete;

  // Fills `trajectory` (emptied first) with the path around the obstacles ahead; it stays empty
  // when there is nothing to avoid or no current track. carSpeed in km/h; carBounds is the car's
  // own box (x size its width, z extent its half length); the car's own obstacle bounds
  // (carObstacleBoundsInstanceID) are never one of its obstacles. carActorInstanceID names the
  // asking car; the search does not need it.
  static void BuildTrajectoryAroundObstacles(int carActorInstanceID, int carObstacleBoundsInstanceID,
                                             float carLateralOffset, float carDistanceFromStart, float carSpeed,
                                             const engine::Bounds& carBounds,
                                             std::vector<CarMovementTrajectoryPoint>& trajectory);

  // Free corridors (emptied first) around the obstacles, taken in buffer order; null slots end the
  // buffer. Also used by the respawn search.
  static void BuildMovementWindowsFromObstaclesBuffer(std::span<ObstacleBounds* const> obstacles,
                                                      const RoadSlicesMap& roadSlicesMap,
                                                      std::vector<MovementWindow>& windows);

  // Groups the corridors, picks one per group and appends its two points to `trajectory` (emptied
  // first), then smooths the result.
  static void BuildMovementTrajectoryFromWindows(std::span<const MovementWindow> windows, float carLateralOffset,
                                                 float carDistanceFromStart, const engine::Bounds& carBounds,
                                                 std::vector<CarMovementTrajectoryPoint>& trajectory);

  // Among the group's corridors at least minWidth wide: the first whose edges contain the offset,
  // else the first whose nearer edge is closest to it. The group holds at least one such corridor.
  static const MovementWindow& SelectMovementWindowFromGroup(std::span<const MovementWindow> group,
                                                             float lateralOffset, float minWidth);

  // Merges points 2 m apart or less, drops points behind the car and fills gaps longer than 15.1 m
  // with points every 15 m. Logs "!!!" and keeps what it has after 50 filling passes.
  static void SmoothenMovementTrajectory(std::vector<CarMovementTrajectoryPoint>& points, float carLateralOffset,
                                         float carDistanceFromStart);
};

}  // namespace game
