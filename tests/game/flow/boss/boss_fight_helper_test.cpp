// The boss rules: cups up to the boss's count, fights prepared and completed in list order round
// the list, and the lists a remote configuration can make empty or short.
#include <gtest/gtest.h>

#include "game/flow/boss/boss_fight_helper.h"
#include "tests/game/flow/flow_rules_fixture.h"

namespace {

using game::BossFightHelper;
using game::EBoss;

// The defaults serve the tests that do not look at the rewards.
game::BossSettings Boss(EBoss type, int cups, int currency = 500, int premium = 20) { return {type, cups, currency, premium}; }

class BossFightHelperTest : public test::FlowRulesTest {};

TEST_F(BossFightHelperTest, CupsComeForGoodPlacesUpToTheBossesCount) {
  SetBosses({Boss(EBoss::ElDiablo, 2)});
  rewards().MaxPlayerPlaceToGetBossCup = 3;
  struct Case {
    int place;
    int cupsAfter;
  };
  // The cases share one running count, so their order matters. Place 4 earns nothing, place 3 is
  // still good enough, place 1 brings the second cup, and place 2 adds none because the boss needs
  // only two.
  for (const Case c : {Case{4, 0}, Case{3, 1}, Case{1, 2}, Case{2, 2}}) {
    BossFightHelper::OnCommonLevelCompleted(c.place);
    EXPECT_EQ(BossFightHelper::CurrentCupsCount(), c.cupsAfter) << "place " << c.place;
  }
  EXPECT_TRUE(BossFightHelper::IsReadyToBoss());
  // The count must also reach the saved profile, not just the state in memory.
  EXPECT_NE(SavedProfile().find("\"CupsAmount\":2"), std::string::npos);
}

TEST_F(BossFightHelperTest, CompletedFightsMoveRoundTheListAndKeepCounting) {
  SetBosses({Boss(EBoss::ElDiablo, 1), Boss(EBoss::Chen, 1), Boss(EBoss::Manuel, 1)});
  // The last of three bosses is current, so completing the fight wraps the index from 2 to 0,
  // while the total goes on from 2 to 3 and never wraps.
  boss().CurrentBossIndex = 2;
  boss().TotalBossPassedCount = 2;
  BossFightHelper::PrepareForBossLevel();
  EXPECT_TRUE(BossFightHelper::IsBossLevel());
  BossFightHelper::CompleteBossLevel();
  EXPECT_EQ(BossFightHelper::CurrentBossIndex(), 0);
  EXPECT_EQ(BossFightHelper::TotalBossPassedCount(), 3);
  EXPECT_FALSE(BossFightHelper::IsBossLevel());
  // Completing moves on even without a prepared fight: the index goes from 0 to 1 and the total
  // from 3 to 4.
  BossFightHelper::CompleteBossLevel();
  EXPECT_EQ(BossFightHelper::CurrentBossIndex(), 1);
  EXPECT_EQ(BossFightHelper::TotalBossPassedCount(), 4);
}

TEST_F(BossFightHelperTest, TheBossLevelOfTheNextFightDoesNotDependOnTheBoss) {
  // The second value marks a boss level, so those are at indices 1 and 3.
  SetLevels({{"A", false}, {"X", true}, {"B", false}, {"Y", true}});
  boss().TotalBossPassedCount = 3;
  for (EBoss type : {EBoss::ElDiablo, EBoss::Chen, EBoss::Furiosa}) EXPECT_EQ(BossFightHelper::GetLevelIndexForBoss(type), 3);
  SetLevels({{"A", false}});
  // Without any boss level the answer falls back to index 0.
  EXPECT_EQ(BossFightHelper::GetLevelIndexForBoss(EBoss::Chen), 0);
}

TEST_F(BossFightHelperTest, AnEmptyBossListTurnsTheBossesOff) {
  SetBosses({});
  // The cups are set above zero on purpose: 5 is more than the required 0, so comparing counts
  // alone would report ready. The empty list has to decide.
  boss().CupsAmount = 5;
  EXPECT_FALSE(BossFightHelper::IsReadyToBoss());
  EXPECT_EQ(BossFightHelper::CurrentBoss(), nullptr);
  EXPECT_EQ(BossFightHelper::GetBossSettings(0), nullptr);
  EXPECT_EQ(BossFightHelper::MaxCupsCount(), 0);
  BossFightHelper::OnCommonLevelCompleted(1);
  BossFightHelper::PrepareForBossLevel();
  EXPECT_FALSE(BossFightHelper::IsBossLevel()) << "no fight without a boss";
  // Wrapping an index by a list size of zero would divide by zero, so completing must leave the
  // index alone here.
  BossFightHelper::CompleteBossLevel();
  EXPECT_EQ(BossFightHelper::CurrentBossIndex(), 0);
}

TEST_F(BossFightHelperTest, ASavedBossIndexPastAShorterListWrapsIntoIt) {
  // The cups and rewards differ between the two bosses, so the checks below show which entry was
  // used.
  SetBosses({Boss(EBoss::ElDiablo, 3, 100), Boss(EBoss::Chen, 4, 200)});
  SetBossCatalogue({EBoss::ElDiablo, EBoss::Chen});
  // 5 wraps to 5 % 2 = 1, which is Chen. Completing then leads to 0 again.
  boss().CurrentBossIndex = 5;
  EXPECT_EQ(BossFightHelper::CurrentBossIndex(), 1);
  EXPECT_EQ(BossFightHelper::MaxCupsCount(), 4);
  EXPECT_EQ(BossFightHelper::CurrencyReward(), 200);
  ASSERT_NE(BossFightHelper::CurrentBoss(), nullptr);
  EXPECT_EQ(BossFightHelper::CurrentBoss()->Type, EBoss::Chen);
  BossFightHelper::CompleteBossLevel();
  EXPECT_EQ(BossFightHelper::CurrentBossIndex(), 0);
}

TEST_F(BossFightHelperTest, ABossWithoutACatalogueEntryIsLoggedAndHasNoParameters) {
  SetBosses({Boss(EBoss::Pepe, 3)});
  SetBossCatalogue({EBoss::ElDiablo});
  // The boss is in the settings but has no catalogue entry, so callers have to be ready for null
  // even when the list is not empty.
  EXPECT_EQ(BossFightHelper::CurrentBoss(), nullptr);
  EXPECT_TRUE(log.Contains("No boss parameters for boss Pepe"));
}

TEST_F(BossFightHelperTest, ABossOfNoCupsIsReadyAtOnce) {
  SetBosses({Boss(EBoss::ElDiablo, 0)});
  // Zero cups held meet a need of zero, unlike the empty list, which also reports a maximum of 0
  // but is never ready.
  EXPECT_TRUE(BossFightHelper::IsReadyToBoss());
}

}  // namespace
