// A full race among the obstacles: every car finishes, and the opponents, who see the obstacles
// through the register and steer round them, crash into them less than the player's scripted
// driver, who sweeps across the road blind to them.
#include <gtest/gtest.h>

#include "apps/race_runner/runner/bot_opponents.h"
#include "apps/race_runner/runner/race_runner.h"
#include "engine/resources/resource_store.h"
#include "game/race/cars/car_crash_data.h"
#include "game/race/obstacles/obstacle.h"
#include "game/data/events/event_manager.h"
#include "tests/framework/framework_test.h"

namespace {

class ObstacleRaceTest : public test::FrameworkTest {
 protected:
  engine::ResourceStore store;
};

int ObstacleCrashes(const race_runner::CarResult& car) {
  int crashes = 0;
  for (const tuning::RespawnRecord& respawn : car.crashes)
    crashes += respawn.reason == game::ECarCrashReason::ObstacleCollision ? 1 : 0;
  return crashes;
}

TEST_F(ObstacleRaceTest, EightCarsFinishAndOpponentsHitFewerObstaclesThanABlindDriver) {
  int interactions = 0;
  auto counted = game::EventManager::Instance().ObstacleInteractionTriggered.Subscribe([&](game::Obstacle*) { ++interactions; });
  race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
  const race_runner::RaceResult result = runner.Run({"Level_06", 8, 1, 7, 600.0f});
  game::EventManager::Instance().ObstacleInteractionTriggered.Unsubscribe(counted);
  SCOPED_TRACE(result.ToText());
  ASSERT_EQ(result.cars.size(), 8u);
  int opponentCrashes = 0;
  for (const race_runner::CarResult& car : result.cars) {
    EXPECT_TRUE(car.isFinished);
    if (!car.isPlayer) opponentCrashes += ObstacleCrashes(car);
  }
  const int playerCrashes = ObstacleCrashes(result.cars.back());
  EXPECT_GT(interactions, 0);  // the obstacles were met
  EXPECT_GT(playerCrashes, 0);
  EXPECT_LT(static_cast<float>(opponentCrashes) / 7.0f, static_cast<float>(playerCrashes));
}

}  // namespace
