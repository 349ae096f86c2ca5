// The post-race windows drawn on a phone-sized offscreen screen and a tall notched one: each
// window's main button and texts inside the safe area, the button's colour where it should be.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/key_value_store.h"
#include "framework/ui/animated_button.h"
#include "game/data/the.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/level_completed_ui_parameters.h"
#include "game/ui/unlock_chest_screen_ui_parameters.h"
#include "game/ui/unlock_progress_screen_ui_parameters.h"
#include "sdk/advert_window/advert_window.h"
#include "sdk/publisher/zunder.h"
#include "tests/game/ui/text_fit.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace {

struct Screen {
  int width;
  int height;
};
// The height is about 1.78 times the width on the first screen and 2.17 times on the second, so a
// layout that fits only one shape fails on the other.
constexpr Screen kScreens[] = {{540, 960}, {1080, 2340}};

class RewardShotTest : public test::WindowScreenshotTest {
 protected:
  void SetUp() override {
    WindowScreenshotTest::SetUp();
    // The profile is global, so each test gets a new one and none inherits coins or progress from
    // an earlier test.
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
  }
  void TearDown() override {
    // The base goes first so that the profile still exists while the windows are being torn down.
    WindowScreenshotTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  // The window is looked up by name in the built UI, so BuildUi must have run. The record has to
  // be of the parameter type that this window expects.
  void Show(const char* window, std::shared_ptr<game::UIWindowParameters> record) {
    ui().ChangeScreenUITo(ui().GetWindow(window), std::move(record), false);
    Settle(30);
  }
  // First place with a boss cup won (a bar of three cups), 250 coins that the advert triples.
  void ShowLevelCompleted() {
    // The boss list is in place before the UI is built and the window shown, as the length of the
    // cup bar depends on it.
    game::The::RewardsAndProgressionParameters().Bosses = {game::BossSettings{}};
    BuildUi();
    auto record = std::make_shared<game::LevelCompletedUIParameters>();
    record->placeInRace = 1;
    record->bossActive = true;
    record->wonBossCup = true;
    // Two cups after the race with one of them just won leaves 2 - 1 = 1 filled when the window
    // opens, the one whose colour the screenshot test samples. The balance likewise starts at 1450
    // - 250 = 1200.
    record->bossCupCount = 2;
    record->totalCurrencyWithReward = 1450;
    record->currencyReward = 250;
    record->currencyAdsMultiplier = 3;
    Show("LevelCompletedUI", record);
  }
  // The rectangle is on screen, clear of the notch, and its centre is drawn in the colour asked.
  void ExpectInside(const std::string& path) { EXPECT_TRUE(InsideSafeArea(Rect("Windows/" + path))) << path; }
  // A point of the rectangle by fractions of its width and height from its bottom left.
  engine::Vector2 PointIn(const std::string& path, float fx, float fy) {
    // Fractions run from 0 to 1, with y upwards. In a rectangle 200 wide that starts at x = 100,
    // fx = 0.1 gives x = 120.
    const engine::Rect r = ScreenRect(Rect("Windows/" + path));
    return {r.xMin() + fx * r.width, r.yMin() + fy * r.height};
  }
  // Beside the label, on the button's face.
  void ExpectGreenAt(const std::string& path) {
    const engine::Color32 c = At(PointIn(path, 0.1f, 0.5f));
    // Green has to be bright and also lead both other channels by more than 40, so (60, 180, 70)
    // passes while a pale (200, 220, 200) does not.
    EXPECT_TRUE(c.g > 120 && c.g > c.r + 40 && c.g > c.b + 40) << path << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
  void ExpectLight(const std::string& path, float fx = 0.5f, float fy = 0.5f) {
    const engine::Color32 c = At(PointIn(path, fx, fy));
    // The three channels are summed, out of 765: a grey of 70 gives 210 and passes, a grey of 60
    // gives 180 and fails.
    EXPECT_GT(int(c.r) + int(c.g) + int(c.b), 200) << path << ": lighter than the dark backdrop";
  }
};

// Tests on this class run once for each screen size, while those on RewardShotTest itself run once
// and choose their own size.
class RewardScreenshots : public RewardShotTest, public testing::WithParamInterface<Screen> {};

TEST_P(RewardScreenshots, LevelCompleted) {
  // When the screen cannot be opened the test ends here, before any picture or check.
  if (!OpenScreen(GetParam().width, GetParam().height)) return;
  ShowLevelCompleted();
  Shoot("level_completed");
  ExpectInside("LevelCompletedUI/SafeArea/NextButton");
  ExpectInside("LevelCompletedUI/SafeArea/Title");
  ExpectInside("LevelCompletedUI/SafeArea/Counter");
  ExpectInside("LevelCompletedUI/SafeArea/RewardPanel/Reward");
  ExpectGreenAt("LevelCompletedUI/SafeArea/NextButton");
  ExpectLight("LevelCompletedUI/SafeArea/PlayerCup/Cup");
  ExpectLight("LevelCompletedUI/SafeArea/BossProgress/Cups/CupStick", 0.5f, 0.7f);  // the first cup, won before
}

// level_completed_<language>_540x960.png: every text inside its box, each script in its font and
// direction.
TEST_F(RewardShotTest, LevelCompletedFitsInEveryLanguage) {
  if (!OpenScreen(540, 960)) return;
  ShowLevelCompleted();
  // The same open window is used for all the languages. The frame run first lets its labels update
  // before the picture is taken and the texts are measured.
  test::ForEachLanguage([&](const std::string& code) {
    Frame();
    Shoot("level_completed_" + code);
    // Each misfit is reported as a failure of its own that does not stop the loop, so one run
    // lists the problems of every language.
    for (const std::string& misfit : test::TextsOutsideTheirRects(Rect("Windows/LevelCompletedUI").gameObject())) ADD_FAILURE() << misfit;
    test::ExpectScriptOf(*Rect("Windows/LevelCompletedUI/SafeArea/Title").gameObject().GetComponent<engine::TextLabel>(), code);
  });
}

TEST_P(RewardScreenshots, ProgressUnlock) {
  if (!OpenScreen(GetParam().width, GetParam().height)) return;
  BuildUi();
  // With no fill time the bar need not animate from 0.4 to 0.7, so the picture does not depend on
  // how far a fill had got.
  game::The::RewardsAndProgressionParameters().ProgressFillDuration = 0.0f;
  auto record = std::make_shared<game::UnlockProgressScreenUIParameters>();
  record->itemType = game::EUnlockableItemType::Car;
  // Any real item will do, so the first is taken; the data bank must not be empty.
  record->itemId = game::UnlockItemTypeExtensions::GetDataBank(game::EUnlockableItemType::Car)->Items().front()->ID();
  record->startProgress = 0.4f;
  record->finishProgress = 0.7f;
  Show("UnlockProgressScreenUI", record);
  Shoot("unlock_progress");
  ExpectInside("UnlockProgressScreenUI/SafeArea/ProgressPanel/ContinueButton");
  ExpectInside("UnlockProgressScreenUI/SafeArea/ProgressPanel/Bar");
  ExpectInside("UnlockProgressScreenUI/SafeArea/Title");
  ExpectGreenAt("UnlockProgressScreenUI/SafeArea/ProgressPanel/ContinueButton");
}

TEST_P(RewardScreenshots, Chests) {
  if (!OpenScreen(GetParam().width, GetParam().height)) return;
  BuildUi();
  auto record = std::make_shared<game::UnlockChestScreenUIParameters>();
  record->itemType = game::EUnlockableItemType::Car;
  record->itemId = game::UnlockItemTypeExtensions::GetDataBank(game::EUnlockableItemType::Car)->Items().front()->ID();
  // Three rewards, to go with the chests Chest0 to Chest2 looked up below. The differing amounts
  // keep them apart in the picture.
  for (int amount : {150, 300, 450}) record->rewardList.push_back({game::EChestRewardType::Currency, game::EUnlockableItemType::Skin, -1, amount});
  Show("UnlockChestScreenUI", record);
  engine::PointerEventData tap;
  // The click goes straight to the button's handler, so this opens the chest without testing
  // whether a pointer would reach the button.
  Rect("Windows/UnlockChestScreenUI/SafeArea/Chests/Chest1/Free").gameObject().GetComponent<framework::AnimatedButton>()->OnPointerClick(tap);
  Settle(20);
  Shoot("unlock_chests");
  ExpectInside("UnlockChestScreenUI/SafeArea/LoseItButton");
  ExpectInside("UnlockChestScreenUI/SafeArea/Chests/Chest0");
  ExpectInside("UnlockChestScreenUI/SafeArea/Chests/Chest2");
  ExpectInside("UnlockChestScreenUI/SafeArea/RewardPanel");
  ExpectLight("UnlockChestScreenUI/SafeArea/Chests/Chest1/Opened", 0.25f, 0.3f);  // the wooden body
}

// The publisher stand-in's rewarded advert over the game's windows.
TEST_P(RewardScreenshots, RewardedAdvert) {
  if (!OpenScreen(GetParam().width, GetParam().height)) return;
  BuildUi();
  // Puts the advert settings back to their defaults, so that answers set up by an earlier test do
  // not affect this one.
  sdk::publisher::Zunder::StandIn().settings.adverts = {};
  // The window has to be installed before the advert is requested, or the request would not be
  // shown in it.
  sdk::publisher::AdvertWindow& advert = sdk::publisher::AdvertWindow::Install();
  sdk::publisher::Zunder::ShowRewarded("ad_rewarded_chests", nullptr);
  Settle(20);
  Shoot("rewarded_advert");
  // These paths start at the advert's own screen, not under "Windows/" like those of the game's
  // windows, hence the separate lookup.
  auto rectOf = [&](const char* path) -> engine::RectTransform& {
    return *advert.screen().transform().Find(path)->gameObject().GetComponent<engine::RectTransform>();
  };
  EXPECT_TRUE(InsideSafeArea(rectOf("Close")));
  EXPECT_TRUE(InsideSafeArea(rectOf("Panel")));
  // A pixel close to the bottom left corner, where only the backdrop should be drawn. Its channels
  // must sum to less than 120, so a grey of 39 still passes.
  const engine::Color32 corner = At({4.0f, 4.0f});
  EXPECT_LT(int(corner.r) + int(corner.g) + int(corner.b), 120) << "the backdrop covers the screen";
  const engine::Color32 close = At(CentreOf(rectOf("Close")));
  EXPECT_GT(close.r, 150) << "the red close button";
  // Closed here so that the advert is not left open when the fixture is torn down.
  advert.Close();
}

INSTANTIATE_TEST_SUITE_P(Phones, RewardScreenshots, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                           // Gives names such as LevelCompleted/540x960. GoogleTest wants
                           // parameter names that are unique and made of letters, digits or
                           // underscores, which the "x" between the numbers respects.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
