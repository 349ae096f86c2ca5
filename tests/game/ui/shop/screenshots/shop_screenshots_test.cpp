// The car offer, the store and the season pass on the main UI at a phone's 9:16 and a notched
// 9:19.5: their main buttons and texts inside the safe area, drawn in their colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/the.h"
#include "game/ui/cars_offer_screen_ui_parameters.h"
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

  void ExpectInside(const std::string& path) { EXPECT_TRUE(InsideSafeArea(Rect(path))) << path; }
  // A button's sprite colour below its label and icons.
  engine::Color32 ButtonColour(const std::string& path) {
    const engine::Rect r = ScreenRect(Rect(path));
    return At({r.x + r.width * 0.5f, r.y + r.height * 0.14f});
  }
};

TEST_P(ShopScreenshotTest, TheCarOfferShowsTwoCarsAndItsButtons) {
  {
    const Screen s = GetParam();
    if (!OpenScreen(s.width, s.height)) return;
    game::UIController& controller = BuildUi();
    auto parameters = std::make_shared<game::CarsOfferScreenUIParameters>();
    parameters->offeredCars = {3, 7};
    controller.GetWindow("CarsOfferScreenUI")->Show(parameters);
    Settle();
    Shoot("cars_offer");
    EXPECT_EQ(0, log.Count(engine::LogLevel::Error)) << "the templates and the window load cleanly";
    ExpectInside("Windows/CarsOfferScreenUI/SafeArea/Reward");
    ExpectInside("Windows/CarsOfferScreenUI/SafeArea/Skip");
    ExpectInside("Windows/CarsOfferScreenUI/SafeArea/Title");
    ExpectInside("Windows/CarsOfferScreenUI/SafeArea/Coins");
    const engine::Color32 reward = ButtonColour("Windows/CarsOfferScreenUI/SafeArea/Reward");
    EXPECT_GT(reward.b, reward.r + 60) << "the blue advert button";
    engine::Transform* grid = root().transform().Find("Windows/CarsOfferScreenUI/SafeArea/Grid/Content");
    ASSERT_EQ(2, grid->childCount());
    for (int i = 0; i < 2; ++i) {
      auto& cell = *grid->GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
      EXPECT_TRUE(InsideSafeArea(cell)) << i;
    }
  }
}

TEST_P(ShopScreenshotTest, TheStoreListsItsPacks) {
  {
    const Screen s = GetParam();
    if (!OpenScreen(s.width, s.height)) return;
    game::UIController& controller = BuildUi();
    controller.ShowStoreUI(nullptr);
    Settle();
    Shoot("store");
    EXPECT_EQ(0, log.Count(engine::LogLevel::Error)) << "the templates and the window load cleanly";
    ExpectInside("Windows/StoreScreenUI/SafeArea/Panel/Back");
    ExpectInside("Windows/StoreScreenUI/SafeArea/Panel/Title");
    ExpectInside("Windows/StoreScreenUI/SafeArea/Coins");
    ExpectInside("Windows/StoreScreenUI/SafeArea/Gems");
    const std::string first = "Windows/StoreScreenUI/SafeArea/Panel/List/Viewport/Content/Product0/Buy";
    ExpectInside(first);
    const engine::Color32 buy = ButtonColour(first);
    EXPECT_GT(buy.g, buy.r + 60) << "the green buy button";
  }
}

TEST_P(ShopScreenshotTest, TheSeasonPassShowsItsStages) {
  {
    const Screen s = GetParam();
    if (!OpenScreen(s.width, s.height)) return;
    game::UIController& controller = BuildUi();
    controller.ChangeScreenUITo(controller.GetWindow("BattlePassScreenUI"), nullptr, false);
    Settle(120);  // the show, then the scroll to the current stage
    Shoot("season_pass");
    EXPECT_EQ(0, log.Count(engine::LogLevel::Error)) << "the templates and the window load cleanly";
    ExpectInside("Windows/BattlePassScreenUI/SafeArea/Back");
    ExpectInside("Windows/BattlePassScreenUI/SafeArea/UnlockNext");
    ExpectInside("Windows/BattlePassScreenUI/SafeArea/Experience");
    ExpectInside("Windows/BattlePassScreenUI/SafeArea/Title");
    const engine::Color32 unlock = ButtonColour("Windows/BattlePassScreenUI/SafeArea/UnlockNext");
    EXPECT_GT(unlock.g, unlock.b + 40) << "the green unlock button";
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, ShopScreenshotTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
