// Each boss window through the game's UI root on an offscreen GL screen, portrait 9:16 and a tall
// 9:19.5 phone with a notch: the main button and the texts stand inside the safe area, the button
// is drawn in its colour and the boss's pictures are on screen. The PNGs land in the test's build
// folder (boss_*_<w>x<h>.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/key_value_store.h"
#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/ui/boss_level_completed_ui_parameters.h"
#include "game/ui/boss_level_failed_ui_parameters.h"
#include "game/ui/boss_map_screen_ui_parameters.h"
#include "game/ui/boss_unlock_screen_ui_parameters.h"
#include "tests/game/ui/text_fit.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace {

struct Screen {
  int width, height;
};

// The boss unlocked: 4000 coins and 40 gems to win.
std::shared_ptr<game::UIWindowParameters> UnlockRecord() {
  auto record = std::make_shared<game::BossUnlockScreenUIParameters>();
  record->boss = game::BossFightHelper::CurrentBoss();
  record->rewardAmount = 4000;
  record->premiumRewardAmount = 40;
  return record;
}
// The boss beaten: 4000 coins and 40 gems won, the gems tripled by the advert.
std::shared_ptr<game::UIWindowParameters> WonRecord() {
  auto record = std::make_shared<game::BossLevelCompletedUIParameters>();
  record->totalCurrencyWithReward = 9000;
  record->currencyReward = 4000;
  record->totalPremiumCurrencyWithReward = 80;
  record->premiumCurrencyReward = 40;
  record->premiumCurrencyRewardMultiplier = 3;
  return record;
}

class BossShotTest : public test::WindowScreenshotTest {
 protected:
  void SetUp() override {
    WindowScreenshotTest::SetUp();
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    game::The::PlayerProfile()->BossData().TotalBossPassedCount = 6;
    game::The::PlayerProfile()->BossData().CurrentBossIndex = 6;
  }
  void TearDown() override {
    WindowScreenshotTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  void ShowScreen(const char* window, std::shared_ptr<game::UIWindowParameters> record) {
    if (game::UIController::Current() == nullptr) BuildUi();
    ui().ChangeScreenUITo(ui().GetWindow(window), std::move(record), false);
    Settle();
  }
};

class BossScreenshotTest : public BossShotTest, public testing::WithParamInterface<Screen> {
 protected:
  bool Open() { return OpenScreen(GetParam().width, GetParam().height); }

  // The texts and the main button inside the safe area; the button drawn in its own colour.
  void ExpectLayout(const std::string& window, const char* button, const char* buttonColour,
                    std::initializer_list<const char*> texts) {
    const std::string base = "Windows/" + window + "/SafeArea/";
    engine::RectTransform& main = Rect(base + button);
    EXPECT_TRUE(InsideSafeArea(main)) << button;
    const engine::Color32 drawn = At(CentreOf(main) + engine::Vector2(0.0f, -0.3f * ScreenRect(main).height));
    if (std::string(buttonColour) == "green") {
      EXPECT_GT(drawn.g, 150) << button;
      EXPECT_GT(drawn.g, drawn.r + 40) << button;
    } else {
      EXPECT_GT(drawn.b, 150) << button;
      EXPECT_GT(drawn.b, drawn.r + 40) << button;
    }
    for (const char* text : texts) EXPECT_TRUE(InsideSafeArea(Rect(base + text))) << text;
  }
};

TEST_P(BossScreenshotTest, BossUnlocked) {
  if (!Open()) return;
  ShowScreen("BossUnlockScreenUI", UnlockRecord());
  Shoot("boss_unlock");
  ExpectLayout("BossUnlockScreenUI", "Continue", "green", {"Title", "Name", "Rewards", "Avatar", "Car"});
  const engine::Color32 avatar = At(CentreOf(Rect("Windows/BossUnlockScreenUI/SafeArea/Avatar")));
  EXPECT_GT(avatar.r + avatar.g + avatar.b, 200) << "the boss's face, not the dark backdrop";
}

TEST_P(BossScreenshotTest, BossWon) {
  if (!Open()) return;
  ShowScreen("BossLevelCompletedUI", WonRecord());
  Shoot("boss_won");
  ExpectLayout("BossLevelCompletedUI", "Continue", "green", {"Title", "Rewards", "TopBar"});
  ExpectLayout("BossLevelCompletedUI", "Multiply", "blue", {});
  const engine::Color32 cup = At(CentreOf(Rect("Windows/BossLevelCompletedUI/SafeArea/CupPanel/Cup")));
  EXPECT_GT(cup.r, 180) << "the gold cup";
}

TEST_P(BossScreenshotTest, BossLost) {
  if (!Open()) return;
  ShowScreen("BossLevelFailedUI", std::make_shared<game::BossLevelFailedUIParameters>());
  Shoot("boss_lost");
  ExpectLayout("BossLevelFailedUI", "Retry", "green", {"Title", "Hint"});
  ExpectLayout("BossLevelFailedUI", "Skip", "blue", {});
}

// <shot>_<language>_540x960.png of each boss window: every text inside its box, the title in its
// script's face and direction.
TEST_F(BossShotTest, EveryWindowFitsInEveryLanguage) {
  if (!OpenScreen(540, 960)) return;
  struct Shot {
    const char* window;
    std::shared_ptr<game::UIWindowParameters> record;
    const char* name;
  };
  const Shot shots[] = {{"BossUnlockScreenUI", UnlockRecord(), "boss_unlock"},
                        {"BossLevelCompletedUI", WonRecord(), "boss_won"},
                        {"BossLevelFailedUI", std::make_shared<game::BossLevelFailedUIParameters>(), "boss_lost"},
                        {"BossMapScreenUI", std::make_shared<game::BossMapScreenUIParameters>(), "boss_ladder"}};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.window);
    ShowScreen(shot.window, shot.record);
    Frames(75);
    test::ForEachLanguage([&](const std::string& code) {
      Frame();
      Shoot(std::string(shot.name) + "_" + code);
      for (const std::string& misfit : test::TextsOutsideTheirRects(Rect(std::string("Windows/") + shot.window).gameObject()))
        ADD_FAILURE() << misfit;
      test::ExpectScriptOf(*Rect(std::string("Windows/") + shot.window + "/SafeArea/Title").gameObject().GetComponent<engine::TextLabel>(), code);
    });
  }
}

TEST_P(BossScreenshotTest, BossLadder) {
  if (!Open()) return;
  ShowScreen("BossMapScreenUI", std::make_shared<game::BossMapScreenUIParameters>());
  Frames(75);  // the defeat of the boss just beaten has played
  Shoot("boss_ladder");
  const std::string list = "Windows/BossMapScreenUI/SafeArea/Scroll";
  EXPECT_TRUE(InsideSafeArea(Rect(list)));
  EXPECT_TRUE(InsideSafeArea(Rect("Windows/BossMapScreenUI/SafeArea/Title")));
  // The boss just beaten stands in the view with its stamp.
  engine::Transform& content = *root().transform().Find(list + "/Viewport/Content");
  ASSERT_EQ(content.childCount(), 12);
  const engine::RectTransform& view = Rect(list + "/Viewport");
  int inView = 0;
  for (int i = 0; i < content.childCount(); ++i) {
    const engine::Vector2 centre = CentreOf(*content.GetChild(i)->gameObject().GetComponent<engine::RectTransform>());
    if (ScreenRect(view).Contains(centre)) ++inView;
  }
  EXPECT_GE(inView, 3) << "several bosses of the ladder on screen";
}

INSTANTIATE_TEST_SUITE_P(Phones, BossScreenshotTest, testing::Values(Screen{540, 960}, Screen{1080, 2340}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
