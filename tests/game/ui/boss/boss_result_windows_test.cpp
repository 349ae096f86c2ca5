// The boss-won window's rewards, advert multiplier and single onFinish; the two boss-lost
// windows' answers and their advert offer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/text_label.h"
#include "game/ui/boss/boss_level_completed_ui.h"
#include "game/ui/boss/boss_level_failed_ui.h"
#include "game/ui/boss/boss_level_failed_ui_no_reward.h"
#include "tests/game/ui/boss/boss_window_fixture.h"

namespace {

using game::EAdPlacementType;

class BossResultWindowsTest : public test::BossWindowsTest {
 protected:
  void SetUp() override {
    BossWindowsTest::SetUp();
    // Notes every rewarded advert offer in order, so that the tests can check both which placement
    // was offered and how often.
    offers = game::The::EventManager().RewardedAdOfferPresented.Subscribe([this](EAdPlacementType place) { offered.push_back(place); });
  }
  // The handler captures the fixture, so it is taken off the event before the fixture goes away.
  void TearDown() override {
    game::The::EventManager().RewardedAdOfferPresented.Unsubscribe(offers);
    BossWindowsTest::TearDown();
  }

  static std::string Text(engine::Component& window, const char* path) {
    auto* label = Find<engine::TextLabel>(window, path);
    return label != nullptr ? label->text() : "<none>";
  }
  static bool Active(engine::Component& window, const char* path) {
    return window.transform().Find(path)->gameObject().activeSelf();
  }

  // Both boss-lost windows: retry and give up hide the window and answer at once.
  template <class TWindow, class TRecord>
  void ExpectAnswers(TWindow& window, const std::function<void()>& giveUp) {
    // The same window is shown twice, each time with a new record, so the second pass also shows
    // that an answered window can be used again.
    for (const bool retry : {true, false}) {
      SCOPED_TRACE(retry ? "retry" : "give up");
      auto record = std::make_shared<TRecord>();
      std::vector<std::string> answers;
      // The text depends on whether the window still counts as shown when the callback runs. The
      // plain "retry" or "cancel" expected below thus proves that the hide had started before the
      // answer was given.
      record->retry = [&] { answers.push_back(window.IsShowed() ? "retry while shown" : "retry"); };
      record->cancel = [&] { answers.push_back(window.IsShowed() ? "cancel while shown" : "cancel"); };
      window.Show(record);
      Frames(60);
      ASSERT_TRUE(window.IsShowed());
      if (retry)
        Click(*Find<framework::AnimatedButton>(window, "SafeArea/Retry"));
      else
        giveUp();
      EXPECT_EQ(answers, std::vector<std::string>{retry ? "retry" : "cancel"});
      EXPECT_TRUE(window.IsActive()) << "answered as the hide starts, not when it ends";
      Frames(60);
      EXPECT_FALSE(window.IsActive());
      // The end of the hide must not answer a second time.
      EXPECT_EQ(answers.size(), 1u);
    }
  }

  std::vector<EAdPlacementType> offered;
  // Holds the callbacks in the order they came, so one comparison checks their number and their
  // sequence together.
  std::vector<std::string> journal;
  decltype(game::The::EventManager().RewardedAdOfferPresented)::Handler offers;
};

TEST_F(BossResultWindowsTest, TheBossWonWindowCountsTheRewardsUpAndFinishesOnce) {
  struct Case {
    const char* name;
    int currency, premium, multiplier;
    bool watchAdvert;
    const char *coinsLabel, *gemsLabel;
    int coinsAfter, gemsAfter;  // the counters once counted up, from balances 4000 and 40 before the reward
  };
  // The multiplier applies only with the advert, and then to coins and gems alike. With 3, the
  // coins go from 1000 to 3000 and end at 4000 + 3000 = 7000, the gems from 10 to 30 and end at 40
  // + 30 = 70. The first two rows have a multiplier of 3 as well but skip the advert, so their
  // rewards stay as they are.
  const Case cases[] = {
      {"soft reward only", 1000, 0, 3, false, "1000", "0", 5000, 40},
      {"both rewards", 1000, 10, 3, false, "1000", "10", 5000, 50},
      {"advert, multiplier 3", 1000, 10, 3, true, "3000", "30", 7000, 70},
      {"advert, multiplier 1", 1000, 10, 1, true, "1000", "10", 5000, 50},
  };
  auto& window = MakeWindow<game::BossLevelCompletedUI>("BossLevelCompletedUI");
  // All cases share one window, so the journal and the offers are cleared at the start of each
  // round and the window is hidden at its end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    offered.clear();
    auto record = std::make_shared<game::BossLevelCompletedUIParameters>();
    // The totals already include the plain reward. The window gets the starting balance by
    // subtraction, 5000 - 1000 = 4000, and that is what its top bar shows first.
    record->totalCurrencyWithReward = 4000 + c.currency;
    record->currencyReward = c.currency;
    record->totalPremiumCurrencyWithReward = 40 + c.premium;
    record->premiumCurrencyReward = c.premium;
    record->premiumCurrencyRewardMultiplier = c.multiplier;
    // Reads the coin counter at the moment of the call, so the journal shows whether the count-up
    // had begun by then.
    record->onPremiumAdsWatched = [&] { journal.push_back("ads watched at " + Text(window, "SafeArea/TopBar/Coins/Amount")); };
    record->onFinish = [&] { journal.push_back("finish"); };
    ShowAndSettle(window, record);
    EXPECT_EQ(offered, std::vector<EAdPlacementType>{EAdPlacementType::BossRewardIncrease});
    EXPECT_EQ(Text(window, "SafeArea/TopBar/Coins/Amount"), "4000") << "the balance before the reward";
    EXPECT_EQ(Active(window, "SafeArea/Rewards/Gems"), c.premium > 0);
    EXPECT_TRUE(Active(window, "SafeArea/Rewards/Coins"));

    if (c.watchAdvert)
      Click(*Find<game::RewardedButton>(window, "SafeArea/Multiply"));
    else
      Click(*Find<framework::AnimatedButton>(window, "SafeArea/Continue"));
    Frames(3);
    EXPECT_EQ(Text(window, "SafeArea/Rewards/Coins/Amount"), c.coinsLabel);
    EXPECT_EQ(Text(window, "SafeArea/Rewards/Gems/Amount"), c.gemsLabel);
    EXPECT_FALSE(window.raycaster()->enabled()) << "no second click reaches it";
    // A second press while the rewards are being counted up; the journal below must still show a
    // single finish.
    Click(*Find<framework::AnimatedButton>(window, "SafeArea/Continue"));
    Run(0.8);
    // At 0.8 seconds onFinish must not have come yet; only the advert's callback may be in the
    // journal. The 0.4 seconds that follow take it past the one-second mark.
    const std::vector<std::string> beforeEnd = c.watchAdvert ? std::vector<std::string>{"ads watched at 4000"} : std::vector<std::string>{};
    EXPECT_EQ(journal, beforeEnd) << "the extra is paid before the count-up starts";
    Run(0.4);
    std::vector<std::string> all = beforeEnd;
    all.push_back("finish");
    EXPECT_EQ(journal, all) << "one onFinish about a second after the finish";
    EXPECT_EQ(Text(window, "SafeArea/TopBar/Coins/Amount"), std::to_string(c.coinsAfter));
    EXPECT_EQ(Text(window, "SafeArea/TopBar/Gems/Amount"), std::to_string(c.gemsAfter));
    window.Hide();
    Run(0.5);
  }
  EXPECT_FALSE(log.Contains("Exception")) << "the flying icons and count-ups ran through";
}

TEST_F(BossResultWindowsTest, ABossWonWithNoRewardHandsOnAtOnce) {
  auto& window = MakeWindow<game::BossLevelCompletedUI>("BossLevelCompletedUI");
  auto record = std::make_shared<game::BossLevelCompletedUIParameters>();
  // Both rewards are left unset and only the multiplier is given, so there is nothing to show or
  // to multiply.
  record->premiumCurrencyRewardMultiplier = 3;
  int finished = 0;
  record->onFinish = [&] { ++finished; };
  ShowAndSettle(window, record);
  EXPECT_FALSE(Active(window, "SafeArea/Rewards/Coins"));
  EXPECT_FALSE(Active(window, "SafeArea/Rewards/Gems"));
  Click(*Find<framework::AnimatedButton>(window, "SafeArea/Continue"));
  EXPECT_EQ(finished, 1) << "nothing to count up: no wait for a count-up that never ends";
  Run(2.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(BossResultWindowsTest, AnAdvertNotWatchedToTheEndChangesNothing) {
  // Makes the rewarded advert fail, so the press on Multiply below earns nothing.
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = true;
  auto& window = MakeWindow<game::BossLevelCompletedUI>("BossLevelCompletedUI");
  auto record = std::make_shared<game::BossLevelCompletedUIParameters>();
  record->currencyReward = 1000;
  record->totalCurrencyWithReward = 1000;
  record->premiumCurrencyRewardMultiplier = 3;
  // One counter serves both callbacks, so a zero at the end proves that neither was called.
  int calls = 0;
  record->onPremiumAdsWatched = [&] { ++calls; };
  record->onFinish = [&] { ++calls; };
  ShowAndSettle(window, record);
  Click(*Find<game::RewardedButton>(window, "SafeArea/Multiply"));
  // Twice the roughly one second a normal finish takes, so a late onFinish would be noticed.
  Run(2.0);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(window.raycaster()->enabled()) << "the buttons stay usable";
  EXPECT_EQ(Text(window, "SafeArea/Rewards/Coins/Amount"), "1000");
}

TEST_F(BossResultWindowsTest, TheBossLostWindowsRetryOrGiveUp) {
  auto& withReward = MakeWindow<game::BossLevelFailedUI>("BossLevelFailedUI");
  // The record type appears only inside the helper, so it cannot be deduced and both template
  // arguments are written out. The way to give up is passed in because this window does it through
  // an advert button and the other through a plain one.
  ExpectAnswers<game::BossLevelFailedUI, game::BossLevelFailedUIParameters>(withReward, [&] {
    Click(*Find<game::RewardedButton>(withReward, "SafeArea/Skip"));
    Frames(3);  // the advert closes on a later frame
  });
  auto& noReward = MakeWindow<game::BossLevelFailedUINoReward>("BossLevelFailedUINoReward");
  ExpectAnswers<game::BossLevelFailedUINoReward, game::BossLevelFailedUINoRewardParameters>(
      noReward, [&] { Click(*Find<framework::AnimatedButton>(noReward, "SafeArea/Skip")); });
  // Each helper call shows its window twice, once for retry and once for giving up. The first
  // window adds one BossSkip offer per showing and the second adds none, which leaves two.
  EXPECT_EQ(offered, (std::vector<EAdPlacementType>{EAdPlacementType::BossSkip, EAdPlacementType::BossSkip}))
      << "one offer per showing of the window with the advert, none without";
}

TEST_F(BossResultWindowsTest, GivingUpNeedsTheAdvertWatchedToTheEnd) {
  sdk::publisher::Zunder::StandIn().settings.adverts.rewardedFails = true;
  auto& window = MakeWindow<game::BossLevelFailedUI>("BossLevelFailedUI");
  auto record = std::make_shared<game::BossLevelFailedUIParameters>();
  int cancels = 0;
  record->cancel = [&] { ++cancels; };
  ShowAndSettle(window, record);
  Click(*Find<game::RewardedButton>(window, "SafeArea/Skip"));
  // Leaves time for the failed advert to close; the window then has to be still open for another
  // choice.
  Run(1.0);
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(window.IsShowed());
}

TEST_F(BossResultWindowsTest, TheGiveUpAdvertIsOfferedOncePerApplicationOfARecord) {
  auto& window = MakeWindow<game::BossLevelFailedUI>("BossLevelFailedUI");
  ShowAndSettle(window, std::make_shared<game::BossLevelFailedUIParameters>());
  // Calls the end of the show by hand. The offer belongs to the record, so the count stays at one
  // until a new record is shown, which brings it to two.
  window.ShowedCallback();  // a second end of the show without a new record
  EXPECT_EQ(offered.size(), 1u);
  window.Hide();
  Run(0.5);
  ShowAndSettle(window, std::make_shared<game::BossLevelFailedUIParameters>());
  EXPECT_EQ(offered.size(), 2u);
}

}  // namespace
