// A full race among the obstacles: every car finishes, and the opponents, who see the obstacles
// through the register and steer round them, crash into them less than the player's scripted
// driver, who sweeps across the road blind to them.
#include <gtest/gtest.h>

#include "apps/race_runner/runner/bot_opponents.h"
#include "apps/race_runner/runner/race_runner.h"
#include "engine/core/engine.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"
#include "game/race/cars/car_crash_data.h"
#include "game/race/obstacles/obstacle.h"
#include "game/data/events/event_manager.h"

namespace {

int ObstacleCrashes(const race_runner::CarResult& car) {
  int crashes = 0;
  for (const tuning::RespawnRecord& respawn : car.crashes)
    crashes += respawn.reason == game::ECarCrashReason::ObstacleCollision ? 1 : 0;
  return crashes;
}

struct ObstacleRace {
  race_runner::RaceResult result;
  int interactions = 0;
};

// One race in an engine of its own, as the runner's command and the benchmark run it.
ObstacleRace RaceOnLevel06(uint32_t seed) {
  ObstacleRace race;
  {
    engine::Engine engine;
    engine::ResourceStore store;
    auto counted = game::EventManager::Instance().ObstacleInteractionTriggered.Subscribe(
        [&race](game::Obstacle*) { ++race.interactions; });
    race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
    race.result = runner.Run({"Level_06", 8, 1, seed, 600.0f});
    game::EventManager::Instance().ObstacleInteractionTriggered.Unsubscribe(counted);
    engine.Shutdown();
  }
  framework::StaticInstances::ResetForTests();
  return race;
}

// Three seeds, since one race gives the blind driver one or two crashes to be measured against.
TEST(ObstacleRaceTest, EightCarsFinishAndOpponentsHitFewerObstaclesThanABlindDriver) {
  int interactions = 0;
  int opponentCrashes = 0;
  int playerCrashes = 0;
  for (const uint32_t seed : {7u, 8u, 9u}) {
    const ObstacleRace race = RaceOnLevel06(seed);
    SCOPED_TRACE(race.result.ToText());
    ASSERT_EQ(race.result.cars.size(), 8u);
    for (const race_runner::CarResult& car : race.result.cars) {
      EXPECT_TRUE(car.isFinished);
      if (!car.isPlayer) opponentCrashes += ObstacleCrashes(car);
    }
    playerCrashes += ObstacleCrashes(race.result.cars.back());
    interactions += race.interactions;
  }
  EXPECT_GT(interactions, 0);  // the obstacles were met
  EXPECT_GT(playerCrashes, 0);
  EXPECT_LT(static_cast<float>(opponentCrashes) / 7.0f, static_cast<float>(playerCrashes));
}

}  // namespace
