#include "game/race/ai/driver/ai_respawn_distance.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// P = 500, M = 40, R = 20, F = 1000, 60 m before the finish kept clear.
AIRespawnDistanceInput Input(float crashDistance) {
  AIRespawnDistanceInput input;
  input.distanceFromStart = crashDistance;
  input.playerDistanceFromStart = 500.0f;
  input.rollbackDistance = 20.0f;
  input.minDistanceBehindPlayer = 40.0f;
  input.minDistanceToFinish = 60.0f;
  input.finishDistanceFromStart = 1000.0f;
  return input;
}

TEST(AIRespawnDistanceTest, FarBehindThePlayerTheBotComesBackAtTheBoundAfterTheRollback) {
  struct Case {
    float crash;
    bool lastLap;
    float expected;  // the respawn then subtracts R = 20
  };
  const Case cases[] = {
      {480.0f, false, 480.0f},  // lands at 460, exactly M behind: kept
      {600.0f, false, 600.0f},  // ahead of the player: kept
      {300.0f, false, 480.0f},  // lands at P - M = 460, not 20 m behind it
      {300.0f, true, 480.0f},   // last lap, finish far away: the same bound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crash);
    AIRespawnDistanceInput input = Input(c.crash);
    input.isOnLastLap = c.lastLap;
    EXPECT_FLOAT_EQ(ValidateAIRespawnDistance(input), c.expected);
  }
}

TEST(AIRespawnDistanceTest, OnTheLastLapTheBotStaysClearOfTheFinish) {
  AIRespawnDistanceInput input = Input(800.0f);
  input.playerDistanceFromStart = 990.0f;
  input.isOnLastLap = true;
  EXPECT_FLOAT_EQ(ValidateAIRespawnDistance(input), 960.0f);  // min(950, 940) + 20
}

TEST(AIRespawnDistanceTest, FinishedOrLapApartBotsKeepTheirCrashDistance) {
  AIRespawnDistanceInput finished = Input(100.0f);
  finished.isFinished = true;
  EXPECT_FLOAT_EQ(ValidateAIRespawnDistance(finished), 100.0f);
  AIRespawnDistanceInput lapApart = Input(100.0f);
  lapApart.isSameLap = false;
  EXPECT_FLOAT_EQ(ValidateAIRespawnDistance(lapApart), 100.0f);
}

}  // namespace
}  // namespace game
