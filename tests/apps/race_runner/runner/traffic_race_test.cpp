// A full race on a level with obstacles and traffic: every car finishes, the vehicles drove once
// the race started, and what the cars hit was knocked aside rather than stopping anybody.
#include <gtest/gtest.h>

#include "apps/race_runner/runner/bot_opponents.h"
#include "apps/race_runner/runner/race_runner.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resource_store.h"
#include "game/race/traffic/traffic_route_follower.h"
#include "tests/framework/framework_test.h"

namespace {

class TrafficRaceTest : public test::FrameworkTest {
 protected:
  engine::ResourceStore store;
};

TEST_F(TrafficRaceTest, EightCarsFinishAmongTrafficThatDrivesAndIsKnockedAside) {
  race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
  const race_runner::RaceResult result = runner.Run({"Level_01", 8, 1, 3, 600.0f});
  SCOPED_TRACE(result.ToText());
  ASSERT_EQ(result.cars.size(), 8u);
  for (const race_runner::CarResult& car : result.cars) EXPECT_TRUE(car.isFinished);

  int vehicles = 0, driven = 0, knocked = 0;
  for (const auto& object : engine::Engine::Current().objects()) {
    if (object->destroyed()) continue;
    const auto* follower = object->GetComponent<game::TrafficRouteFollower>();
    if (follower == nullptr) continue;
    ++vehicles;
    driven += follower->CurrentDistance() > 0.0f ? 1 : 0;
    knocked += object->GetComponent<engine::Rigidbody>()->isKinematic() ? 0 : 1;
  }
  EXPECT_EQ(3, vehicles) << "the level's three cars";
  EXPECT_GE(driven, 3);
  EXPECT_GT(knocked, 0) << "the scripted player sweeps into some";
}

}  // namespace
