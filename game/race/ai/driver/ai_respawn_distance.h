#pragma once
// Where a crashed opponent comes back: never far behind the player on the same lap, so it stays
// in the race, and not too near the finish on the last lap. The respawn then rolls back by R from
// the returned distance, so clamped values carry R on top and the car lands at the bound.
namespace game {

struct AIRespawnDistanceInput {
  float distanceFromStart = 0.0f;         // where the car crashed
  float playerDistanceFromStart = 0.0f;   // P
  float rollbackDistance = 0.0f;          // R, CarRollbackDistanceAfterCrash
  float minDistanceBehindPlayer = 0.0f;   // M, BotMinDistanceBehindPlayerOnRespawn
  float minDistanceToFinish = 0.0f;       // BotMinDistanceToFinishOnRespawn
  float finishDistanceFromStart = 0.0f;   // F, plus the track length when start and finish are merged
  bool isFinished = false;
  bool isSameLap = true;
  bool isOnLastLap = false;
};

float ValidateAIRespawnDistance(const AIRespawnDistanceInput& input);

}  // namespace game
