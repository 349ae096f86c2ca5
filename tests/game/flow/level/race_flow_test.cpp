// One race of the game's flow after another on the shipped levels: the windows after a common
// race, a boss win and a boss loss in their order, the rewards, the transition's calls, and the
// progress saved on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/level/level_adverts.h"
#include "game/flow/level/level_changer.h"
#include "game/ui/boss_level_completed_ui_parameters.h"
#include "game/ui/boss_level_failed_ui_parameters.h"
#include "game/ui/level_completed_ui_parameters.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The windows of a chain come in this order; the upgrade and the car offer may take turns.
const Names kCommonOrder = {"LevelCompletedUI", "UnlockProgressScreenUI", "UnlockChestScreenUI", "UpgradeScreenUI",
                            "CarsOfferScreenUI", "BossUnlockScreenUI", "LevelTransitionWindowUI", "StartScreenUI"};

// Races are driven through StartFlow, StartRace and FinishRace, then checked from three sides: the
// recorded windows for order, the parameter records of those windows for the rewards shown, and
// the profile with its saved JSON for what was booked. Reward tables are set before the finish
// that pays from them. The boss tests prepare the fight before the session exists, and some call a
// window's callback straight from its record to play a button the default answer does not press.
class RaceFlowChainTest : public test::RaceFlowTest {};

TEST_F(RaceFlowChainTest, ACommonRaceRunsItsWindowsInOrderPaysThePlaceAndMovesOn) {
  rewards().CurrencyRewardByPlayerPlace = {300, 200, 100};
  StartFlow(0);
  StartRace();
  // Read after the start and before the finish, so the expected total rests on the balance the
  // reward is added to.
  const int softBefore = profile().CurrencyAmount();
  FinishRace(2);
  const Names opened = Opened();
  // Guards the access to the last but one entry below.
  ASSERT_GE(opened.size(), 3u);
  EXPECT_EQ(opened.front(), "LevelCompletedUI");
  EXPECT_EQ(opened[opened.size() - 2], "LevelTransitionWindowUI");
  EXPECT_EQ(opened.back(), "StartScreenUI");
  // Holds the position in kCommonOrder of the last window seen. Skipped windows are fine, because
  // positions only have to not fall: 0, 3, 6, 7 passes.
  size_t at = 0;
  for (const std::string& name : opened) {
    const auto found = std::find(kCommonOrder.begin(), kCommonOrder.end(), name);
    // An unknown window has no position, so the test stops here before computing one.
    ASSERT_NE(found, kCommonOrder.end()) << name;
    const size_t index = static_cast<size_t>(found - kCommonOrder.begin());
    // Position 4 is the car offer and 3 the upgrade, so 0, 3, 4, 3, 6, 7 is a legal run. This one
    // step back is the sole exception.
    const bool upgradeAgain = name == "UpgradeScreenUI" && at == 4;  // after a car offer
    EXPECT_TRUE(index >= at || upgradeAgain) << name << " out of order";
    at = index;
  }
  auto* completed = FirstRecord<game::LevelCompletedUIParameters>(game::EWindow::LevelCompletedUI);
  ASSERT_NE(completed, nullptr);
  EXPECT_EQ(completed->placeInRace, 2);
  // Place 2 takes the second entry of the table.
  EXPECT_EQ(completed->currencyReward, 200);
  EXPECT_EQ(completed->totalCurrencyWithReward, softBefore + 200);
  EXPECT_EQ(completed->currencyAdsMultiplier, 3);
  EXPECT_EQ(game::LevelChanger::Instance().CurrentLevelIndex(), 1);
  EXPECT_EQ(SavedProfile()["m_CurrentLevelIndex"], 1);
  EXPECT_EQ(SavedProfile()["m_PlayedLevelsCount"], 1);
}

TEST_F(RaceFlowChainTest, PlacesBeyondTheRewardTableTakeItsLastEntryAndAnEmptyTablePaysNothing) {
  rewards().CurrencyRewardByPlayerPlace = {300, 200, 100};
  StartFlow(0);
  struct Case {
    int place;
    std::vector<int> table;
    int reward;
  };
  // Place 4 is past three entries and takes the last, 100; place 1 takes the first, 300; an empty
  // table must give 0 and not be indexed at all.
  for (const Case& c : {Case{4, {300, 200, 100}, 100}, Case{1, {300, 200, 100}, 300}, Case{1, {}, 0}}) {
    // The table changes while the session runs, so the flow must not keep a copy from its start.
    rewards().CurrencyRewardByPlayerPlace = c.table;
    StartRace();
    FinishRace(c.place);
    // FinishRace cleared the window record, so the first match belongs to this race and not to an
    // earlier one.
    auto* completed = FirstRecord<game::LevelCompletedUIParameters>(game::EWindow::LevelCompletedUI);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->currencyReward, c.reward) << "place " << c.place;
  }
}

TEST_F(RaceFlowChainTest, TheWindowsWithNothingToShowAreSkippedAndTheUpgradeWaitsHalfASecond) {
  // With both reward lists empty, the progress and chest windows have nothing to offer.
  rewards().ProgressRewards.clear();
  rewards().ChestRewards.clear();
  StartFlow(0);
  StartRace();
  // Starts and finishes share one counter, so a stop that begins without ending would leave 1 and
  // fail.
  int pitStops = 0;
  auto started = game::The::EventManager().PitStopStarted.Subscribe([&] { ++pitStops; });
  auto finished = game::The::EventManager().PitStopFinished.Subscribe([&] { ++pitStops; });
  FinishRace(1);
  // The handlers hold a reference to the local counter and must go before the test returns.
  game::The::EventManager().PitStopStarted.Unsubscribe(started);
  game::The::EventManager().PitStopFinished.Unsubscribe(finished);
  const Names opened = Opened();
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "UnlockProgressScreenUI"), 0);
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "UnlockChestScreenUI"), 0);
  EXPECT_EQ(opened.front(), "LevelCompletedUI");
  // The upgrade window may or may not come up in this race, so both outcomes are checked.
  const auto upgrade = std::find(opened.begin(), opened.end(), "UpgradeScreenUI");
  if (upgrade != opened.end()) {
    EXPECT_EQ(pitStops, 2) << "the pit stop starts and ends around the upgrade window";
    // A car left short of its last upgrade skips the offer and reaches the next step 0.5 s later.
    EXPECT_EQ(*(upgrade + 1), "LevelTransitionWindowUI");
    // Opening times are summed from frame steps, hence the millisecond of tolerance.
    EXPECT_GE(OpeningTime(game::EWindow::LevelTransitionWindowUI) - OpeningTime(game::EWindow::UpgradeScreenUI), 0.5 - 1e-3);
  } else {
    EXPECT_EQ(pitStops, 0);
  }
}

// Sets up a boss fight as the next race, so each test only has to choose a place and look at the
// outcome.
class BossRaceTest : public test::RaceFlowTest {
 protected:
  // The next race is the first boss fight, on Boss_01, with the level's advert multiplier.
  void StartBossRace(int multiplier, game::EBossFailMode failMode = game::EBossFailMode::WithReward) {
    // Every level gets the multiplier, so it holds whichever level the boss is assigned to.
    EditLevels([multiplier](engine::Json& levels) {
      for (engine::Json& level : levels) level["bossPremiumAdsMultipier"] = multiplier;
    });
    // The last two numbers of an entry are the rewards in common and premium currency: 500 and 20
    // for the first boss.
    rewards().Bosses = {{game::EBoss::ElDiablo, 3, 500, 20}, {game::EBoss::Chen, 3, 700, 30}};
    rewards().BossFailMode = failMode;
    game::PlayerProfile::Load();
    // Must come before StartFlow, since the session starts on the level index passed to it and the
    // fight has to be pending by then.
    game::BossFightHelper::PrepareForBossLevel();
    StartFlow(game::BossFightHelper::GetLevelIndexForBoss(game::EBoss::ElDiablo));
    StartRace();
  }
};

TEST_F(BossRaceTest, AWonBossRacePaysBothRewardsAndTheAdvertMultipliesThemByTheLevelsFactor) {
  StartBossRace(3);
  const int soft = profile().CurrencyAmount();
  const int premium = profile().PremiumCurrencyAmount();
  FinishRace(1);
  const Names opened = Opened();
  ASSERT_GE(opened.size(), 3u);
  EXPECT_EQ(opened[0], "BossLevelCompletedUI");
  EXPECT_EQ(opened[1], "BossMapScreenUI");
  EXPECT_EQ(opened.back(), "StartScreenUI");
  // Only a lower bound, because the balance is read after the whole chain has run; the premium
  // gain is checked exactly.
  EXPECT_EQ(profile().CurrencyAmount() - soft >= 500, true);
  EXPECT_EQ(profile().PremiumCurrencyAmount(), premium + 20);
  auto* won = FirstRecord<game::BossLevelCompletedUIParameters>(game::EWindow::BossLevelCompletedUI);
  ASSERT_NE(won, nullptr);
  EXPECT_EQ(won->currencyReward, 500);
  EXPECT_EQ(won->premiumCurrencyReward, 20);
  EXPECT_EQ(won->premiumCurrencyRewardMultiplier, 3);
  // The balance is read again just before the callback, so the difference is the advert's share
  // alone.
  const int softAfter = profile().CurrencyAmount();
  // One share is already paid, so factor 3 adds two more: 500 * 2 = 1000 and 20 * 2 = 40.
  won->onPremiumAdsWatched();
  EXPECT_EQ(profile().CurrencyAmount(), softAfter + 1000);
  EXPECT_EQ(profile().PremiumCurrencyAmount(), premium + 20 + 40);
  EXPECT_FALSE(game::BossFightHelper::IsBossLevel()) << "the next race is common";
  // Index 1 is the second entry of the Bosses list set up above.
  EXPECT_EQ(game::BossFightHelper::CurrentBossIndex(), 1);
  EXPECT_EQ(SavedProfile()["bossData"]["TotalBossPassedCount"], 1);
}

TEST_F(BossRaceTest, WithMultiplierOneTheAdvertAddsNothing) {
  StartBossRace(1);
  FinishRace(1);
  auto* won = FirstRecord<game::BossLevelCompletedUIParameters>(game::EWindow::BossLevelCompletedUI);
  ASSERT_NE(won, nullptr);
  const int soft = profile().CurrencyAmount();
  const int premium = profile().PremiumCurrencyAmount();
  // The share still owed is 1 - 1 = 0, so neither balance may move.
  won->onPremiumAdsWatched();
  EXPECT_EQ(profile().CurrencyAmount(), soft);
  EXPECT_EQ(profile().PremiumCurrencyAmount(), premium);
}

TEST_F(BossRaceTest, ALostBossRaceIsRetriedOnTheSameLevelWithoutReward) {
  StartBossRace(3);
  const int level = game::LevelChanger::Instance().CurrentLevelIndex();
  const int played = profile().CompletedLevelsCount();
  const int premium = profile().PremiumCurrencyAmount();
  // Starts as true, so a false afterwards can only have come from the event.
  bool success = true;
  auto completed = game::The::EventManager().LevelCompleted.Subscribe([&](bool value) { success = value; });
  FinishRace(2);
  game::The::EventManager().LevelCompleted.Unsubscribe(completed);
  EXPECT_FALSE(success);
  // The retry's start screen opens once the boss's entrance has played again.
  ASSERT_TRUE(RunUntil([&] {
    const Names names = Opened();
    return std::count(names.begin(), names.end(), "StartScreenUI") > 0;
  }));
  const Names opened = Opened();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.front(), "BossLevelFailedUI");
  EXPECT_EQ(opened.back(), "StartScreenUI");
  // The map belongs to the won fight and must stay away after a loss.
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "BossMapScreenUI"), 0);
  EXPECT_EQ(profile().PremiumCurrencyAmount(), premium);
  EXPECT_EQ(game::LevelChanger::Instance().CurrentLevelIndex(), level);
  // A retry is not a new level: if the count rose here, the choice of later common levels would
  // shift.
  EXPECT_EQ(profile().CompletedLevelsCount(), played);
  EXPECT_TRUE(game::BossFightHelper::IsBossLevel());
  EXPECT_EQ(game::BossFightHelper::CurrentAttemptCount(), 1);
}

TEST_F(BossRaceTest, GivingUpALostBossRaceCountsTheBossAndMovesOn) {
  StartBossRace(3);
  // FinishRace is not used in this test, so the record is cleared by hand.
  windows->ClearRecord();
  // Answered by hand: the give-up button instead of the default retry.
  windows->SetAnswerWithDefaultButton(false);
  bool skipped = false;
  auto onSkipped = game::The::EventManager().BossLevelSkipped.Subscribe([&] { skipped = true; });
  // FinishRace would wait for the next level's load, which cannot come while the failed window is
  // unanswered. The finish is therefore fired directly and only the window is awaited.
  game::Level::Current()->SetPlayerCarPlaceInRace(3);
  game::The::EventManager().PlayerFinished.Invoke();
  ASSERT_TRUE(RunUntil([&] { return FirstRecord<game::BossLevelFailedUIParameters>(game::EWindow::BossLevelFailedUI) != nullptr; }));
  // Read while the window is still open, before giving up has counted anything.
  const int played = profile().CompletedLevelsCount();
  // The skip event and the new level choice happen inside this call; no frame runs between it and
  // the checks.
  FirstRecord<game::BossLevelFailedUIParameters>(game::EWindow::BossLevelFailedUI)->cancel();
  game::The::EventManager().BossLevelSkipped.Unsubscribe(onSkipped);
  EXPECT_TRUE(skipped);
  EXPECT_FALSE(game::BossFightHelper::IsBossLevel());
  EXPECT_EQ(profile().CompletedLevelsCount(), played + 1);
  // The boss is counted as done, so the level chosen next has to be a common one.
  EXPECT_FALSE(game::The::LevelsConfig().GetLevelConfigByIndex(game::LevelChanger::Instance().CurrentLevelIndex()).bossLevel);
}

}  // namespace
