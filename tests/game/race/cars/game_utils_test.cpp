/*
 * Checks the shared list of cars in a race and the road height found under a point, on the
 * fixture's fake road. The car list is static state, which the fixture empties before and after
 * each test.
 */
#include "game/flow/level/game_utils.h"

#include <gtest/gtest.h>

#include "game/race/cars/player_car_actor.h"
#include "tests/game/race/cars/car_test_fixture.h"

namespace {

class GameUtilsTest : public test::CarTest {};

TEST_F(GameUtilsTest, TheCarListIsTheBotsThenThePlayersCarAndIsOneSharedList) {
  LoadStraightLevel();
  test::TestCarActor& bot = MakeCar();
  test::TestCarActor& boss = MakeCar();
  engine::GameObject* playerObject = engine::GameObject::Create("Player", nullptr, false);
  auto* player = playerObject->AddComponent<game::PlayerCarActor>();
  player->m_Rigidbody = playerObject->AddComponent<engine::Rigidbody>();
  player->MakeCurrent();

  // Only the bots are passed in; the player's car gets on the list because MakeCurrent ran first.
  game::GameUtils::OnBotCarsInUseChanged({&bot, &boss});
  std::vector<engine::Ref<game::CarActor>>& cars = game::GameUtils::GetAllCarsInRace();
  ASSERT_EQ(cars.size(), 3u);
  EXPECT_EQ(cars[0].get(), &bot);
  EXPECT_EQ(cars[1].get(), &boss);
  EXPECT_EQ(cars[2].get(), player);
  // Compares addresses, so a copy with the same cars would fail.
  EXPECT_EQ(&cars, &game::RaceCars::All());

  game::GameUtils::DisableAllActiveCars();
  EXPECT_FALSE(bot.gameObject().activeSelf());
  EXPECT_FALSE(boss.gameObject().activeSelf());
}

TEST_F(GameUtilsTest, RoadHeightComesFromARayDownAndAMissIsLogged) {
  road.halfWidth = 6.0f;
  // Starts at 1 so that reading 0 proves the hit wrote it.
  float y = 1.0f;
  EXPECT_TRUE(game::GameUtils::TryGetRoadYAtPosition({1.0f, 5.0f, 10.0f}, y));
  EXPECT_FLOAT_EQ(y, 0.0f);
  // x = 20 is past the half width of 6, so the ray misses.
  EXPECT_FALSE(game::GameUtils::TryGetRoadYAtPosition({20.0f, 5.0f, 10.0f}, y));
  EXPECT_FLOAT_EQ(game::GameUtils::GetRoadYAtPosition({20.0f, 5.0f, 10.0f}), 0.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't detect ground at position (20.00, 5.00, 10.00)"));
}

}  // namespace
