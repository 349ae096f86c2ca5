#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text_label.h"
#include "framework/utils/static_instances.h"
#include "sdk/advert_window/advert_window.h"
#include "sdk/publisher/zunder.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using sdk::publisher::AdvertWindow;
using sdk::publisher::Zunder;

class AdvertWindowTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Reset before Install, so the window attaches itself to fresh instances and not to ones that
    // are about to be dropped.
    framework::StaticInstances::ResetForTests();
    window = &AdvertWindow::Install();
  }
  void TearDown() override {
    // The UI goes down first, while the static instances it may refer to still exist.
    UiTest::TearDown();
    framework::StaticInstances::ResetForTests();
  }

  // Plays frames of real time (the window counts unscaled time).
  void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The close button, as the player taps it.
  void TapClose() {
    engine::Transform* close = window->screen().transform().Find("Close");
    ASSERT_NE(nullptr, close);
    // A frame runs before the position is read, so the tap lands where the button stands after
    // that frame's update.
    Frame();
    const engine::Vector3 at = close->position();
    Tap({at.x, at.y});
  }

  AdvertWindow* window = nullptr;
};

TEST_F(AdvertWindowTest, ARewardedAdvertRewardsOnlyWhenClosedAfterItsCountdown) {
  struct Case {
    const char* name;
    double watchedSeconds;
    bool rewarded;
  };
  // Both cases use the same window, so the second one also shows that it opens again after being
  // closed.
  for (const Case& c : {Case{"closed early", 2.0, false}, Case{"watched out", AdvertWindow::kRewardedSeconds + 0.2, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<bool> results;
    Zunder::ShowRewarded("ad_rewarded_chests", [&](bool earned) { results.push_back(earned); });
    EXPECT_TRUE(window->IsPlaying());
    EXPECT_TRUE(window->screen().activeSelf()) << "the advert covers the screen";
    RunFor(c.watchedSeconds);
    EXPECT_TRUE(results.empty()) << "an advert plays until the player closes it";
    TapClose();
    EXPECT_EQ(std::vector<bool>{c.rewarded}, results);
    EXPECT_FALSE(window->IsPlaying());
    EXPECT_FALSE(window->screen().activeSelf());
  }
}

TEST_F(AdvertWindowTest, TheCountdownShowsWholeSecondsAndInterstitialsWaitTheirTurn) {
  int closed = 0;
  Zunder::ShowRewarded("ad_rewarded_shop", [&](bool) { ++closed; });
  Zunder::ShowInterstitial("ad_interstitial_levels");
  EXPECT_EQ("Reward in 5", window->countdownLabel().text());
  // That is 90 frames. From 5 seconds, 1.5 leave 3.5, and the label shows 4: parts of a second are
  // rounded up.
  RunFor(1.5);
  EXPECT_EQ("Reward in 4", window->countdownLabel().text());
  // Close runs the callback and starts the waiting interstitial within the call, as no frame
  // passes before the checks.
  window->Close();
  EXPECT_EQ(1, closed);
  EXPECT_TRUE(window->IsPlaying()) << "the interstitial follows";
  EXPECT_EQ("Advert ends in 3", window->countdownLabel().text());
  RunFor(AdvertWindow::kInterstitialSeconds + 0.2);
  EXPECT_EQ("Advert over", window->countdownLabel().text());
  window->Close();
  EXPECT_FALSE(window->IsPlaying());
}

TEST_F(AdvertWindowTest, FailingOrMissingAdvertsNeverOpenTheWindowAndAGoneWindowHandsBack) {
  Zunder::StandIn().settings.adverts.rewardedFails = true;
  std::vector<bool> results;
  Zunder::ShowRewarded("ad_rewarded_chests", [&](bool earned) { results.push_back(earned); });
  Zunder::StandIn().settings.adverts.interstitialAvailable = false;
  Zunder::ShowInterstitial("ad_interstitial_levels");
  EXPECT_FALSE(window->IsPlaying());
  // The answer comes on a later frame, so a few must run before the result is there.
  Frames(3);
  EXPECT_EQ(std::vector<bool>{false}, results) << "the stand-in's own answer";

  // Puts the switches back to their defaults, so the next advert is available and succeeds.
  Zunder::StandIn().settings.adverts = {};
  engine::Destroy(&window->gameObject());
  // The frame lets the destruction take effect before the presenter is checked.
  Frame();
  EXPECT_EQ(nullptr, Zunder::StandIn().presenter) << "it leaves the stand-in when destroyed";
  Zunder::ShowRewarded("ad_rewarded_chests", [&](bool earned) { results.push_back(earned); });
  Frames(3);
  EXPECT_EQ((std::vector<bool>{false, true}), results);
}

}  // namespace
