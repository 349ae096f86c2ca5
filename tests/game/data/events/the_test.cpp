/*
 * Checks the accessors of The: repeated calls give the same event manager and the same rewards
 * record, and the two saved records stay null until their own Load() runs. GameDataTest resets the
 * statics around each test, so each one starts from nothing loaded.
 */
#include "game/data/the.h"

#include <gtest/gtest.h>

#include "tests/game/data/game_data_test.h"

namespace {

using game::The;

class TheTest : public test::GameDataTest {};

TEST_F(TheTest, EventManagerIsMadeOnceAndEarlierRaisesAreLost) {
  game::EventManager& events = The::EventManager();
  EXPECT_EQ(&events, &The::EventManager());
  // Nobody is subscribed yet, so the 4 is dropped rather than held back, and the later subscriber
  // sees just the 0.
  events.LevelStarting.Invoke(4);
  std::vector<int> levels;
  events.LevelStarting.Subscribe([&](int level) { levels.push_back(level); });
  events.LevelStarting.Invoke(0);
  EXPECT_EQ(levels, std::vector<int>{0});
}

TEST_F(TheTest, SavedRecordsAreNullUntilLoaded) {
  EXPECT_EQ(The::PlayerProfile(), nullptr);
  EXPECT_EQ(The::PlayerSettings(), nullptr);
  game::PlayerProfile::Load();
  game::PlayerSettings::Load();
  EXPECT_NE(The::PlayerProfile(), nullptr);
  EXPECT_NE(The::PlayerSettings(), nullptr);
}

TEST_F(TheTest, DataRecordsAreTheOnesInsideThePinnedAssets) {
  auto& rewards = The::RewardsAndProgressionParameters();
  EXPECT_EQ(&rewards, &The::RewardsAndProgressionParameters());
  EXPECT_EQ(rewards.BattlePassSeasons.size(), 1u);
}

}  // namespace
