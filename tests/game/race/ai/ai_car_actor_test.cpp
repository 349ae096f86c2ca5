/*
 * Drives AI cars on a straight level through the race events and checks what the events change in
 * them. RaceStarted sets a bot accelerating; CarFinished, invoked for one bot, stops it from
 * accelerating, respawning and raising crash events. A second, unfinished car usually serves as
 * the control, so a silent bot can't pass merely because nothing happened at all. Placing and
 * disabling bots also changes the count in the shared trajectory limiter.
 */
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
  // Runs before each test body, so the 0.5 s delay is in the assets before a level or car is made.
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
  // The one event is the other car's: the same call had no effect on the finished bot.
  EXPECT_EQ(respawns, 1);
  // The handler captures the local counter by reference, so it must be removed before the test
  // returns.
  The::EventManager().CarRespawned.Unsubscribe(handler);
}

TEST_F(AICarActorTest, RaceStartSetsTheBotGoingAndItsOverridesFollowTheTuning) {
  LoadStraightLevel();
  AICarActor& bot = MakeCarAt<AICarActor>(300.0f);
  EXPECT_FALSE(bot.IsAccelerating());
  The::EventManager().RaceStarted.Invoke();
  EXPECT_TRUE(bot.IsAccelerating());
  // The offset is drawn at random, so only its bound can be checked.
  EXPECT_LE(std::abs(bot.TargetPositionTargetLateralOffset()), AICarActor::RandomLateralOffsetRange);
  EXPECT_FLOAT_EQ(bot.RespawnDelayOnCrash(), 0.5f);
}

TEST_F(AICarActorTest, EachPlacedBotCountsOnceWithTheLimiterUntilItIsDisabled) {
  LoadStraightLevel();
  AICarActor& bot = MakeCarAt<AICarActor>(300.0f);
  const RoadSlicesMap& map = *LevelPrefabConfig::Current()->GetRoadSlicesMap();
  const RoadSliceNative slice = map.EvaluateByDistance(400.0f);
  // The bot was already registered when MakeCarAt placed it; a second Setup must not register it
  // again, or the count below would be 3.
  bot.Setup(slice.CenterPointPosition(), slice.Rotation(), map);
  MakeCarAt<AICarActor>(100.0f);
  EXPECT_EQ(AITrajectoryRebuildLimiter::Instance().AgentsCount(), 2);
  bot.gameObject().SetActive(false);
  EXPECT_EQ(AITrajectoryRebuildLimiter::Instance().AgentsCount(), 1);
}

// A finished bot that would be detected as crashed (here kept under the road) or hits a wall
// raises nothing: without a respawn its latched crash would come again every step.
TEST_F(AICarActorTest, AFinishedBotRaisesNoCrashesAfterItsFinish) {
  LoadStraightLevel();
  AICarActor& bot = MakeCarAt<AICarActor>(300.0f);
  AICarActor& other = MakeCarAt<AICarActor>(200.0f, 3.0f);
  The::EventManager().RaceStarted.Invoke();
  for (AICarActor* car : {&bot, &other}) {
    car->m_Rigidbody->SetIsKinematic(true);  // stays where it is put, on the Physics layer
    car->m_Rigidbody->SetPosition(car->transform().position() + engine::Vector3(0.0f, -1.0f, 0.0f));
  }
  The::EventManager().CarFinished.Invoke(&bot);
  // Crash, death and obstacle events of the bot share one counter, since none of them may occur.
  int botEvents = 0;
  int otherCrashes = 0;
  auto crash = The::EventManager().CarCrashDetected.Subscribe([&](CarActor* car, const CarCrashData&) {
    if (car == &bot) ++botEvents;
    if (car == &other) ++otherCrashes;
  });
  auto dead = The::EventManager().CarDead.Subscribe([&](CarActor* car) { botEvents += car == &bot ? 1 : 0; });
  auto hit = The::EventManager().CarCollidedWithObstacle.Subscribe(
      [&](CarActor* car, const CarCrashData&) { botEvents += car == &bot ? 1 : 0; });
  // Five seconds of race time, enough for the unfinished car under the road to be detected at
  // least once.
  Frames(300, 1.0f / 60.0f);
  bot.OnCollidedWithObstacle();  // a wall past the line
  EXPECT_EQ(botEvents, 0);
  EXPECT_GE(otherCrashes, 1);  // the unfinished one is detected as before
  EXPECT_TRUE(bot.CrashEventDetector()->IsSilenced());
  The::EventManager().CarCrashDetected.Unsubscribe(crash);
  The::EventManager().CarDead.Unsubscribe(dead);
  The::EventManager().CarCollidedWithObstacle.Unsubscribe(hit);

  // A new race's set-up listens again.
  const RoadSlicesMap& map = *LevelPrefabConfig::Current()->GetRoadSlicesMap();
  const RoadSliceNative slice = map.EvaluateByDistance(300.0f);
  bot.Setup(slice.CenterPointPosition(), slice.Rotation(), map);
  EXPECT_FALSE(bot.CrashEventDetector()->IsSilenced());
}

}  // namespace
}  // namespace game
