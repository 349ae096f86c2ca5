#include "game/race/ai/driver/ai_car_actor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/data/the.h"
#include "game/race/ai/driver/ai_trajectory_rebuild_limiter.h"
#include "tests/game/race/cars/car_test_fixture.h"

namespace game {
namespace {

class AICarActorTest : public test::CarTest {
 protected:
  AICarActorTest() { assets.Write("Parameters/AIParameters.json", R"({"RespawnDelayAfterCrash":0.5})"); }
};

TEST_F(AICarActorTest, AFinishedBotIgnoresCrashRespawns) {
  LoadStraightLevel();
  AICarActor& bot = MakeCarAt<AICarActor>(300.0f);
  AICarActor& other = MakeCarAt<AICarActor>(200.0f, 3.0f);
  int respawns = 0;
  auto handler = The::EventManager().CarRespawned.Subscribe([&](CarActor*) { ++respawns; });
  The::EventManager().RaceStarted.Invoke();
  The::EventManager().CarFinished.Invoke(&bot);
  EXPECT_TRUE(bot.IsFinished());
  EXPECT_FALSE(other.IsFinished());
  EXPECT_FALSE(bot.CanAccelerate());

  bot.TriggerRespawn(300.0f, 0.0f);
  EXPECT_FALSE(bot.IsRespawning());
  other.TriggerRespawn(200.0f, 0.0f);
  EXPECT_EQ(respawns, 1);
  The::EventManager().CarRespawned.Unsubscribe(handler);
}

TEST_F(AICarActorTest, RaceStartSetsTheBotGoingAndItsOverridesFollowTheTuning) {
  LoadStraightLevel();
  AICarActor& bot = MakeCarAt<AICarActor>(300.0f);
  EXPECT_FALSE(bot.IsAccelerating());
  The::EventManager().RaceStarted.Invoke();
  EXPECT_TRUE(bot.IsAccelerating());
  EXPECT_LE(std::abs(bot.TargetPositionTargetLateralOffset()), AICarActor::RandomLateralOffsetRange);
  EXPECT_FLOAT_EQ(bot.RespawnDelayOnCrash(), 0.5f);
}

TEST_F(AICarActorTest, EachPlacedBotCountsOnceWithTheLimiterUntilItIsDisabled) {
  LoadStraightLevel();
  AICarActor& bot = MakeCarAt<AICarActor>(300.0f);
  const RoadSlicesMap& map = *LevelPrefabConfig::Current()->GetRoadSlicesMap();
  const RoadSliceNative slice = map.EvaluateByDistance(400.0f);
  bot.Setup(slice.CenterPointPosition(), slice.Rotation(), map);
  MakeCarAt<AICarActor>(100.0f);
  EXPECT_EQ(AITrajectoryRebuildLimiter::Instance().AgentsCount(), 2);
  bot.gameObject().SetActive(false);
  EXPECT_EQ(AITrajectoryRebuildLimiter::Instance().AgentsCount(), 1);
}

}  // namespace
}  // namespace game
