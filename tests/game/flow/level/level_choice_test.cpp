// Which level comes next: the common cycle, boss levels by fight, a lost boss race, a saved index
// the list no longer has, the opponents switch, and the lists that leave no choice.
#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "game/flow/level/bots_number_on_level_calculation_utility.h"
#include "game/flow/level/level_changer.h"
#include "tests/game/flow/flow_rules_fixture.h"

namespace {

using game::LevelChanger;

// Each test installs a small level list and a few progress numbers, lets the level changer choose,
// and reads back the index. A list entry is a prefab name and a boss flag, and the index counts
// through the whole mixed list. SetupNextLevelIndex applies the choice rule alone,
// OnLevelCompleted reaches it through the end of a race, and GetCurrentLevelConfig through the
// first use. The changer is a singleton that works from the profile and boss data, so these are
// filled in before the call that chooses.
class LevelChoiceTest : public test::FlowRulesTest {
 protected:
  LevelChanger& changer() { return LevelChanger::Instance(); }
};

TEST_F(LevelChoiceTest, AFreshProfileRacesTheCommonLevelsInOrderAndStartsAgainAfterTheLast) {
  SetLevels({{"A", false}, {"X", true}, {"B", false}, {"Y", true}});
  // With -1 no level is chosen yet, so the first GetCurrentLevelConfig has to choose. Common
  // levels sit at 0 and 2; after 0, 1 and 2 races the remainders 0, 1, 0 give indices 0, 2, 0.
  profile().SetCurrentLevelIndex(-1);
  ASSERT_NE(changer().GetCurrentLevelConfig(), nullptr);
  EXPECT_EQ(changer().CurrentLevelIndex(), 0);
  changer().OnLevelCompleted(true);
  EXPECT_EQ(changer().CurrentLevelIndex(), 2);
  changer().OnLevelCompleted(true);
  EXPECT_EQ(changer().CurrentLevelIndex(), 0);
  EXPECT_NE(SavedProfile().find("\"m_CurrentLevelIndex\":0"), std::string::npos) << "each choice is saved";
  EXPECT_NE(SavedProfile().find("\"m_PlayedLevelsCount\":2"), std::string::npos);
}

TEST_F(LevelChoiceTest, CommonAndBossLevelsComeFromTheirOwnListsByTheirCounts) {
  SetLevels({{"A", false}, {"X", true}, {"B", false}, {"Y", true}});
  SetPlayed(5);
  boss().TotalBossPassedCount = 1;
  changer().SetupNextLevelIndex();
  EXPECT_EQ(changer().CurrentLevelIndex(), 0) << "common [0, 2] at (5 - 1) mod 2";
  boss().IsBossLevel = true;
  // The common rule would give 0 here too, (5 - 3) mod 2, so index 3 can only come from the boss
  // list.
  boss().TotalBossPassedCount = 3;
  changer().SetupNextLevelIndex();
  EXPECT_EQ(changer().CurrentLevelIndex(), 3) << "boss [1, 3] at 3 mod 2";
}

TEST_F(LevelChoiceTest, ABossFightWithoutBossLevelsTakesACommonLevel) {
  SetLevels({{"A", false}, {"B", false}});
  boss().IsBossLevel = true;
  // No boss is passed yet, so the common fallback picks 1 mod 2, the second level.
  SetPlayed(1);
  changer().SetupNextLevelIndex();
  EXPECT_TRUE(log.Contains("No levels for boss. Common level will be picked"));
  EXPECT_EQ(changer().CurrentLevelIndex(), 1);
}

TEST_F(LevelChoiceTest, ALostBossRaceKeepsTheLevelAndThePlayedCount) {
  SetLevels({{"A", false}, {"X", true}});
  // The boss flag is left unset, so a fresh choice could only give 0; staying at 1 proves that
  // none was made.
  changer().SetCurrentLevelIndex(1);
  SetPlayed(3);
  changer().OnLevelCompleted(false);
  EXPECT_EQ(changer().CurrentLevelIndex(), 1);
  EXPECT_EQ(profile().CompletedLevelsCount(), 3);
}

TEST_F(LevelChoiceTest, ASavedIndexPastTheListIsChosenAfreshOnFirstUse) {
  SetLevels({{"L0", false}, {"L1", false}, {"L2", false}, {"L3", false}, {"L4", false},
             {"L5", false}, {"L6", false}, {"L7", false}, {"L8", false}, {"L9", false}});
  // Wrapping 12 into ten levels would give L2, while a fresh choice by 3 played races gives L3.
  profile().SetCurrentLevelIndex(12);
  SetPlayed(3);
  const game::LevelConfig* config = changer().GetCurrentLevelConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->levelPrefabName, "L3");
  EXPECT_EQ(changer().CurrentLevelIndex(), 3);
}

TEST_F(LevelChoiceTest, OnlyASavedOneSwitchesTheOpponentsOff) {
  game::LevelConfig level;
  level.botsNumberOverride.isActive = true;
  level.botsNumberOverride.value = 4;
  struct Case {
    int saved;
    int bots;
  };
  // The value 2 shows that the switch compares with 1 exactly and does not take every non-zero
  // number as on.
  for (const Case c : {Case{1, 0}, Case{2, 4}, Case{0, 4}}) {
    engine::KeyValueStore::Shared().SetInt(game::BotsNumberOnLevelCalculationUtility::BotsDisableFlagPrefsKey, c.saved);
    OpenStore();  // read back from the file
    EXPECT_EQ(game::BotsNumberOnLevelCalculationUtility::GetBotsNumberOnLevel(level), c.bots) << "saved " << c.saved;
  }
  // The last saved value was 0, so bots are on and the count falls through to the global
  // parameter.
  level.botsNumberOverride.isActive = false;
  EXPECT_EQ(game::BotsNumberOnLevelCalculationUtility::GetBotsNumberOnLevel(level),
            game::The::GlobalGameParameters().OpponentCarsNumber());
}

TEST_F(LevelChoiceTest, AListOfBossLevelsAloneKeepsTheIndex) {
  SetLevels({{"X", true}, {"Y", true}});
  // Starting from 1 tells a kept index from a fall back to 0.
  changer().SetCurrentLevelIndex(1);
  changer().SetupNextLevelIndex();
  EXPECT_TRUE(log.Contains("No common levels in the level list: the level index is kept"));
  EXPECT_EQ(changer().CurrentLevelIndex(), 1);
}

TEST_F(LevelChoiceTest, FewerPlayedLevelsThanBossesPassedCountFromTheFirstCommonLevel) {
  SetLevels({{"A", false}, {"B", false}, {"C", false}});
  SetPlayed(1);
  // 1 - 3 is -2, and a remainder of that would be no valid index; the count is held at 0 instead.
  boss().TotalBossPassedCount = 3;
  changer().SetupNextLevelIndex();
  EXPECT_EQ(changer().CurrentLevelIndex(), 0);
}

}  // namespace
