/*
 * Blends two path points by interpolating their positions, but keeps a lethal warning from either
 * end at full strength, even at t = 0 or 1.
 */
#include "game/race/ai/car_movement_trajectory_point.h"

#include "engine/math/scalar.h"

namespace game {

CarMovementTrajectoryPoint CarMovementTrajectoryPoint::Lerp(const CarMovementTrajectoryPoint& a,
                                                            const CarMovementTrajectoryPoint& b, float t) {
  return {engine::Mathf::Lerp(a.distanceFromStart, b.distanceFromStart, t),
          engine::Mathf::Lerp(a.lateralOffset, b.lateralOffset, t),
          a.isNearLethalObstacle || b.isNearLethalObstacle};
}

}  // namespace game
