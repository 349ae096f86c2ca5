// The car offer, the store and the season pass on the main UI at a phone's 9:16 and a notched
// 9:19.5: their main buttons and texts inside the safe area, drawn in their colours, and the 3D
// previews of the offer and the reveal filmed into their images.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/the.h"
#include "game/ui/cars_offer_screen_ui_parameters.h"
#include "game/ui/shop/car_unlock_screen_ui.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace {

struct Screen {
  int width;
  int height;
};
constexpr Screen kScreens[] = {{540, 960}, {1080, 2340}};

class ShopScreenshotTest : public test::WindowScreenshotTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    WindowScreenshotTest::SetUp();
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    engine::FromJsonValue(engine::Json{{"m_CurrencyAmount", 4250}, {"m_PremiumCurrencyAmount", 35}, {"m_PlayedLevelsCount", 6},
                                       {"battlePassData", {{"CurrentExperience", 260}, {"ClaimedFreeStages", {0, 1}},
                                                           {"ClaimedPremiumStages", {0}}}}},
                          *game::The::PlayerProfile());
  }
  void TearDown() override {
    WindowScreenshotTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  // A button's sprite colour below its label and icons.
  engine::Color32 ButtonColour(const std::string& path) {
    const engine::Rect r = ScreenRect(Rect(path));
    return At({r.x + r.width * 0.5f, r.y + r.height * 0.14f});
  }

  // The shot, then: nothing logged while the window loaded and showed, its main parts inside the
  // safe area, its main button in its colour (`strong` above `weak` by `margin`).
  void Check(const std::string& shot, const std::string& window, const std::vector<std::string>& parts,
             const std::string& mainButton, char strong, char weak, int margin) {
    Shoot(shot);
    EXPECT_EQ(0, log.Count(engine::LogLevel::Error)) << "the templates and the window load cleanly";
    for (const std::string& part : parts) EXPECT_TRUE(InsideSafeArea(Rect(window + part))) << part;
    const engine::Color32 c = ButtonColour(window + mainButton);
    EXPECT_GT(Channel(c, strong), Channel(c, weak) + margin) << mainButton << " in its colour";
  }
  static int Channel(engine::Color32 c, char channel) { return channel == 'r' ? c.r : channel == 'g' ? c.g : c.b; }
};

TEST_P(ShopScreenshotTest, TheCarOfferShowsTwoCarsAndItsButtons) {
  if (!OpenScreen(GetParam().width, GetParam().height)) return;
  game::UIController& controller = BuildUi();
  auto parameters = std::make_shared<game::CarsOfferScreenUIParameters>();
  parameters->offeredCars = {3, 7};
  controller.GetWindow("CarsOfferScreenUI")->Show(parameters);
  Settle();
  Check("cars_offer", "Windows/CarsOfferScreenUI/SafeArea/",
        {"Reward", "Skip", "Title", "Coins", "Grid/Content/ShopItem", "Grid/Content/ShopItemPremium"}, "Reward", 'b', 'r', 60);
  const engine::Rect preview = ScreenRect(Rect("Windows/CarsOfferScreenUI/SafeArea/Preview"));
  EXPECT_GT(ShareUnlikeCorner(preview), 0.1) << "the two offered cars and their stands fill the preview";
  // The middle of each half (over each cell) is a car, not the backdrop.
  for (const float x : {0.25f, 0.75f}) {
    const engine::Rect half{preview.x + preview.width * (x - 0.12f), preview.y + preview.height * 0.35f, preview.width * 0.24f,
                            preview.height * 0.3f};
    EXPECT_GT(ShareUnlikeCorner(half), 0.3) << "a car at " << x;
  }
}

TEST_P(ShopScreenshotTest, TheRevealShowsTheBoughtCarsNameAndSpecs) {
  if (!OpenScreen(GetParam().width, GetParam().height)) return;
  game::UIController& controller = BuildUi();
  auto parameters = std::make_shared<game::CarUnlockScreenUIParameters>();
  parameters->carId = 5;
  controller.GetWindow("CarUnlockScreenUI")->Show(parameters);
  Settle(80);  // the show, then the spec bars fill
  Check("car_unlock", "Windows/CarUnlockScreenUI/SafeArea/Panel/", {"Title", "Name", "Spec", "Back"}, "Back", 'g', 'r', 60);
  EXPECT_GT(Rect("Windows/CarUnlockScreenUI/SafeArea/Panel/Spec/Spec0/Frame/Area/Fill").rect().width, 10.0f)
      << "the handling bar filled";
  const engine::Rect preview = ScreenRect(Rect("Windows/CarUnlockScreenUI/SafeArea/Panel/Preview"));
  EXPECT_GT(ShareUnlikeCorner(preview), 0.15) << "the car and its floor fill the preview";
  const engine::Rect middle{preview.x + preview.width * 0.35f, preview.y + preview.height * 0.35f, preview.width * 0.3f,
                            preview.height * 0.3f};
  EXPECT_GT(ShareUnlikeCorner(middle), 0.5) << "the car stands in the middle";
}

TEST_P(ShopScreenshotTest, TheStoreListsItsPacks) {
  if (!OpenScreen(GetParam().width, GetParam().height)) return;
  game::UIController& controller = BuildUi();
  controller.ShowStoreUI(nullptr);
  Settle();
  Check("store", "Windows/StoreScreenUI/SafeArea/", {"Panel/Back", "Panel/Title", "Coins", "Gems", "Panel/List/Viewport/Content/Product0"},
        "Panel/List/Viewport/Content/Product0/Buy", 'g', 'r', 60);
}

TEST_P(ShopScreenshotTest, TheSeasonPassShowsItsStages) {
  if (!OpenScreen(GetParam().width, GetParam().height)) return;
  game::UIController& controller = BuildUi();
  controller.ChangeScreenUITo(controller.GetWindow("BattlePassScreenUI"), nullptr, false);
  Settle(120);  // the show, then the scroll to the current stage
  Check("season_pass", "Windows/BattlePassScreenUI/SafeArea/", {"Back", "UnlockNext", "Experience", "Title", "Header/Coins"},
        "UnlockNext", 'g', 'b', 40);
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, ShopScreenshotTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
