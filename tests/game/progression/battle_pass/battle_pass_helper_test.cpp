/*
 * Drives the season pass rules through the player's stored experience, claimed stages and premium
 * currency, with a small season of three stages. The fixture loads a profile and keeps a pointer
 * to it, and the tests write experience or claims straight into its pass data before asking the
 * helper. Claims and purchases are then judged by what changed in that same profile, in the saved
 * text or in the events raised. Refusals are checked as closely as successes: they must leave both
 * money and experience as they were.
 */
#include "game/progression/battle_pass_helper.h"

#include <gtest/gtest.h>

#include "game/data/the.h"
#include "game/progression/unlock_common_helper.h"
#include "tests/game/data/game_data_test.h"

namespace {

using game::BattlePassHelper;
using game::The;

// Stages at 0, 100 and 250 (tests/game/data/game_data_test.h); stage 2's premium prize is neon 4.
class BattlePassHelperTest : public test::GameDataTest {
 protected:
  BattlePassHelperTest() {
    game::PlayerProfile::Load();
    profile = The::PlayerProfile();
  }
  // Writes the field directly, so a test can also lower the experience or put it beyond the last
  // stage.
  void SetExperience(int experience) { profile->BattlePassData().CurrentExperience = experience; }

  game::PlayerProfile* profile = nullptr;
};

TEST_F(BattlePassHelperTest, StagesAndProgressByExperience) {
  struct Case {
    int experience, stage, next;
    float progress;
  };
  // Progress is the share of the way between two stages: at 175 it is (175 - 100) / (250 - 100) =
  // 0.5. A threshold belongs to the stage it opens, so 100 is already stage 1 with progress 0.
  // From 250 on, the next stage is the last one itself and progress stays at 1.
  for (const Case& c : {Case{0, 0, 1, 0.0f}, Case{99, 0, 1, 0.99f}, Case{100, 1, 2, 0.0f}, Case{175, 1, 2, 0.5f},
                        Case{250, 2, 2, 1.0f}, Case{400, 2, 2, 1.0f}}) {
    SetExperience(c.experience);
    EXPECT_EQ(BattlePassHelper::CurrentStageIndex(), c.stage) << c.experience;
    EXPECT_EQ(BattlePassHelper::NextStageIndex(), c.next) << c.experience;
    EXPECT_FLOAT_EQ(BattlePassHelper::CurrentProgress(), c.progress) << c.experience;
  }
  EXPECT_EQ(BattlePassHelper::MaxStageIndex(), 2);
  EXPECT_EQ(BattlePassHelper::MaxStageExperience(), 250);
  EXPECT_EQ(BattlePassHelper::CalculateCurrentStageByExperience(-5), 0);
}

TEST_F(BattlePassHelperTest, PrizesAreClaimedOnce) {
  BattlePassHelper::ClaimFreeAtStage(1);
  // The repeated claim must pay nothing, so the balance is 50 and not 100.
  BattlePassHelper::ClaimFreeAtStage(1);
  EXPECT_EQ(profile->CurrencyAmount(), 50);
  EXPECT_TRUE(BattlePassHelper::IsFreePrizeClaimedAtStage(1));
  EXPECT_FALSE(BattlePassHelper::IsPremiumPrizeClaimedAtStage(1));
  // The claim has to be in the saved profile at once; otherwise a restart would let the prize be
  // taken again.
  EXPECT_NE(store().GetString("PlayerProfile").find(R"("ClaimedFreeStages":[1])"), std::string::npos);
  BattlePassHelper::ClaimPremiumAtStage(1);
  EXPECT_EQ(profile->PremiumCurrencyAmount(), 5);
  // An unknown stage is logged and not recorded, so the list of claims still holds just stage 1.
  BattlePassHelper::ClaimFreeAtStage(7);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Season pass stage 7 does not exist"));
  EXPECT_EQ(profile->BattlePassData().ClaimedFreeStages, std::vector<int>{1});
}

TEST_F(BattlePassHelperTest, CustomizationPrizesGoToTheUnlockRules) {
  // The catalogue needs neon 4 before the claim, because the unlock rules look the prize up there.
  assets.Write("Data/CarNeonsBank.json",
               R"({"carNeons":[{"m_ID":1,"unlockSource":0},{"m_ID":4,"unlockSource":4}]})");
  std::vector<int> received;
  The::EventManager().ItemReceived.Subscribe(
      [&](int id, game::EUnlockableItemType type, game::UnlockSource source, game::EItemUnlockCurrencySource currency) {
        received = {static_cast<int>(type), id, static_cast<int>(source), static_cast<int>(currency)};
      });
  BattlePassHelper::ClaimPremiumAtStage(2);
  // The numbers stand in the order type, ID, source, currency source, which differs from the
  // event's own order, where the ID comes first.
  EXPECT_EQ(received, (std::vector<int>{3, 4, 4, 5}));
  EXPECT_TRUE(game::UnlockCommonHelper::IsUnlocked(game::EUnlockableItemType::Neon, 4));
}

TEST_F(BattlePassHelperTest, MinNotClaimedStage) {
  EXPECT_EQ(BattlePassHelper::MinNotClaimedPremiumStage(), 0);
  // The result is the first gap, not the number after the highest claim: with just stage 1 claimed
  // it is 0. With everything claimed it stays at the last stage, so 2 alone does not say whether
  // that prize is still open.
  profile->BattlePassData().ClaimedPremiumStages = {0, 1};
  EXPECT_EQ(BattlePassHelper::MinNotClaimedPremiumStage(), 2);
  profile->BattlePassData().ClaimedPremiumStages = {0, 1, 2};
  EXPECT_EQ(BattlePassHelper::MinNotClaimedPremiumStage(), 2);
  profile->BattlePassData().ClaimedFreeStages = {1};
  EXPECT_EQ(BattlePassHelper::MinNotClaimedFreeStage(), 0);
}

TEST_F(BattlePassHelperTest, BuyingTheNextStageBringsExactlyToIt) {
  SetExperience(120);
  profile->AddPremiumCurrency(40, game::EPremiumCurrencyIncomeSource::IAP);
  EXPECT_EQ(BattlePassHelper::UnlockNextStageCost(), 30);
  EXPECT_EQ(BattlePassHelper::TryBuyNextStage(), BattlePassHelper::EBuyStageResult::Bought);
  // Experience is set to the threshold of the next stage and not raised by a full stage's length:
  // from 120 it becomes 250, not 120 + 150 = 270. The price of 30 leaves 10 of the 40.
  EXPECT_EQ(profile->BattlePassData().CurrentExperience, 250);
  EXPECT_EQ(profile->PremiumCurrencyAmount(), 10);
}

TEST_F(BattlePassHelperTest, BuyingIsRefusedWithoutMoneyAndAtTheLastStage) {
  SetExperience(120);
  EXPECT_EQ(BattlePassHelper::TryBuyNextStage(), BattlePassHelper::EBuyStageResult::NotEnoughCurrency);
  EXPECT_EQ(profile->BattlePassData().CurrentExperience, 120);
  profile->AddPremiumCurrency(100, game::EPremiumCurrencyIncomeSource::IAP);
  // There is now money enough for a purchase, so the refusal can come just from the stage, and the
  // 100 must remain.
  SetExperience(250);
  EXPECT_EQ(BattlePassHelper::TryBuyNextStage(), BattlePassHelper::EBuyStageResult::AtLastStage);
  EXPECT_EQ(profile->PremiumCurrencyAmount(), 100);
}

TEST_F(BattlePassHelperTest, BuyingWithThePassSwitchedOffIsRefusedAndSpendsNothing) {
  // Experience and money are the same as in the successful purchase above, so the switch is the
  // sole cause of the refusal.
  SetExperience(120);
  profile->AddPremiumCurrency(40, game::EPremiumCurrencyIncomeSource::IAP);
  The::RewardsAndProgressionParameters().isBattlepassEnabled = false;
  EXPECT_EQ(BattlePassHelper::TryBuyNextStage(), BattlePassHelper::EBuyStageResult::PassSwitchedOff);
  EXPECT_EQ(profile->PremiumCurrencyAmount(), 40);
  EXPECT_EQ(profile->BattlePassData().CurrentExperience, 120);
}

TEST_F(BattlePassHelperTest, NoSeasonMeansNoStages) {
  // With no season there are no thresholds to divide by: progress is a fixed 1, and buying answers
  // as it does at the last stage.
  The::RewardsAndProgressionParameters().BattlePassSeasons.clear();
  EXPECT_TRUE(BattlePassHelper::Stages().empty());
  EXPECT_EQ(BattlePassHelper::CurrentStageIndex(), 0);
  EXPECT_EQ(BattlePassHelper::MaxStageExperience(), 0);
  EXPECT_EQ(BattlePassHelper::CurrentProgress(), 1.0f);
  EXPECT_EQ(BattlePassHelper::TryBuyNextStage(), BattlePassHelper::EBuyStageResult::AtLastStage);
}

}  // namespace
