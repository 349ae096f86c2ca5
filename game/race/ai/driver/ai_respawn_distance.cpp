/*
 * Moves the respawn point only when the rollback would land the car short of a bound behind the
 * player.
 */
#include "game/race/ai/driver/ai_respawn_distance.h"

#include "engine/math/scalar.h"

namespace game {

float ValidateAIRespawnDistance(const AIRespawnDistanceInput& input) {
  if (input.isFinished || !input.isSameLap) return input.distanceFromStart;
  const float bound = input.playerDistanceFromStart - input.minDistanceBehindPlayer;
  // With P 500, M 30 and R 10, a crash at 400 would land at 390, short of 470, so 480 is returned.
  if (input.distanceFromStart - input.rollbackDistance >= bound) return input.distanceFromStart;
  if (!input.isOnLastLap) return bound + input.rollbackDistance;
  return engine::Mathf::Min(bound, input.finishDistanceFromStart - input.minDistanceToFinish) +
         input.rollbackDistance;
}

}  // namespace game
