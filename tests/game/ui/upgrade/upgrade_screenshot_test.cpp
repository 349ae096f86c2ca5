// The upgrade window in the main UI on phone screens of three shapes: the continue button, the
// car's name and every spec row inside the safe area, nothing of the sheet off the screen, the
// button drawn green and the pit stop's car filmed behind the window. Leaves
// upgrade_screen_<w>x<h>.png in the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/the.h"
#include "game/ui/upgrade/upgrade_screen_ui.h"
#include "tests/game/ui/text_fit.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace {

struct ScreenSize {
  int width, height;
};

class UpgradeShotTest : public test::WindowScreenshotTest {
 protected:
  void TearDown() override {
    WindowScreenshotTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  // The starter car part-way through its first tier, with coins for some upgrades only; the
  // screen shown and its spec bars run.
  void ShowStarterCar() {
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    game::PlayerProfile& profile = *game::The::PlayerProfile();
    profile.AddCurrency(1500, game::ECurrencyIncomeSource::Undefined);
    game::CarUpgradeState& levels = profile.CarUpgradeData().GetCarUpgradeState(1);
    levels.weightLevel = 2;
    levels.maxSpeedLevel = 1;

    game::UIController& controller = BuildUi();
    auto record = std::make_shared<game::UpgradeScreenUIParameters>();
    record->carID = 1;
    controller.ChangeScreenUITo(controller.GetWindow("UpgradeScreenUI"), record, false);
    Settle(80);  // the show and the spec bars' second
  }
};

class UpgradeScreenShot : public UpgradeShotTest, public testing::WithParamInterface<ScreenSize> {};

// 9:16, a tall 9:19.5 phone with a notch, and a 3:4 tablet.
INSTANTIATE_TEST_SUITE_P(Phones, UpgradeScreenShot, testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2340}, ScreenSize{768, 1024}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_P(UpgradeScreenShot, FitsInsideTheSafeArea) {
  const ScreenSize c = GetParam();
  {
    if (!OpenScreen(c.width, c.height)) return;
    ShowStarterCar();
    Shoot("upgrade_screen");

    const std::string window = "Windows/UpgradeScreenUI/SafeArea/";
    for (const char* part : {"Sheet/ContinueButton", "CarName", "Tier", "Currency", "AdvertButton", "Sheet/SpecHandling",
                             "Sheet/SpecTopSpeed", "Sheet/SpecAcceleration", "Sheet/TierBar"})
      EXPECT_TRUE(InsideSafeArea(Rect(window + part))) << part;
    const engine::Rect continueButton = ScreenRect(Rect(window + "Sheet/ContinueButton"));
    // Right of its label, above the lip.
    const engine::Color32 button = At({continueButton.xMin() + 0.9f * continueButton.width, continueButton.yMin() + 0.6f * continueButton.height});
    EXPECT_GT(button.g, 150) << "the green continue button";
    EXPECT_GT(button.g, button.r + 40);
    const engine::Color32 coin = At(CentreOf(Rect(window + "Currency/Coin")));
    EXPECT_GT(coin.r, 180) << "the coin's gold";
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, 90);
    // The sheet keeps to the screen: its rows do not overlap the tier badges above it.
    const engine::Rect sheet = ScreenRect(Rect(window + "Sheet")), tier = ScreenRect(Rect(window + "Tier"));
    EXPECT_LT(sheet.yMax(), tier.yMin());
    // Between the two, the pit stop behind the window shows the car on its lift.
    const engine::Rect pitStop{sheet.x + sheet.width * 0.25f, sheet.yMax(), sheet.width * 0.5f, tier.yMin() - sheet.yMax()};
    EXPECT_GT(ShareUnlikeCorner(pitStop), 0.3) << "the car between the tier badges and the sheet";
  }
}

// upgrade_screen_<language>_540x960.png: every text inside its box, each script in its font and
// direction.
TEST_F(UpgradeShotTest, EveryLanguageFitsOnAPortraitScreen) {
  if (!OpenScreen(540, 960)) return;
  ShowStarterCar();
  test::ForEachLanguage([&](const std::string& code) {
    Frame();
    Shoot("upgrade_screen_" + code);
    for (const std::string& misfit : test::TextsOutsideTheirRects(Rect("Windows/UpgradeScreenUI").gameObject())) ADD_FAILURE() << misfit;
    test::ExpectScriptOf(*Rect("Windows/UpgradeScreenUI/SafeArea/Sheet/ContinueButton/Label").gameObject().GetComponent<engine::TextLabel>(), code);
  });
}

}  // namespace
