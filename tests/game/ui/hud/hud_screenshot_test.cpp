// The race HUD drawn by GL over an empty scene, with a stand-in player car: a one-lap race on a
// 9:16 screen and a three-lap race on a tall notched one. PNGs stay in the test's build folder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/serialize/record.h"
#include "game/data/the.h"
#include "game/race/cars/player_car_actor.h"
#include "game/ui/gameplay_screen_ui_parameters.h"
#include "tests/game/ui/text_fit.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace test {
namespace {

class HudScreenshotTest : public WindowScreenshotTest {
 protected:
  void TearDown() override {
    WindowScreenshotTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }

  // The HUD shown as the flow shows it, mid-race: 6 cars, 4 levels played, 87.9 km/h of 220.
  void ShowRace(int laps) {
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    engine::FromJsonValue(engine::Json{{"m_PlayedLevelsCount", 4}}, *game::The::PlayerProfile());
    auto* carObject = engine::GameObject::Create("PlayerCar");
    carObject->SetActive(false);
    auto* car = carObject->AddComponent<game::PlayerCarActor>();
    car->SetMaxSpeedByCarTier(220);
    car->MakeCurrent();
    game::UIController& controller = BuildUi();
    controller.ChangeScreenUITo(controller.GetWindow("GameplayScreenUI"),
                                std::make_shared<game::GameplayScreenUIParameters>(6, laps, true), false);
    Settle();
    game::EventManager& events = game::The::EventManager();
    events.PlayerCarSpeedChanged.Invoke(87.9f);
    events.PlayerCarPlaceInRaceChanged.Invoke(2);
    events.LevelProgressChanged.Invoke(0.6f);
    if (laps > 1) events.LapCompletedByPlayer.Invoke(1);
    Settle(90);
  }

  // Pixels of the last shot inside the rectangle brighter than `level` in every channel.
  int BrightPixels(const engine::RectTransform& rect, int level = 220) const {
    const engine::Rect r = ScreenRect(rect);
    int count = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
        const engine::Color32 c = At({static_cast<float>(x), static_cast<float>(y)});
        if (c.r > level && c.g > level && c.b > level) ++count;
      }
    return count;
  }

  void ExpectReadableInsideSafeArea(const std::string& path) {
    SCOPED_TRACE(path);
    engine::RectTransform& rect = Rect("Windows/GameplayScreenUI/Safe/" + path);
    EXPECT_TRUE(rect.gameObject().activeInHierarchy());
    EXPECT_TRUE(InsideSafeArea(rect));
    EXPECT_GT(BrightPixels(rect), 20) << "white text on the panel";
  }

  // Shows and shoots the HUD; the place, the level and the speed are readable inside the safe area.
  void ShootRace(const char* name, int laps) {
    ShowRace(laps);
    Shoot(name);
    for (const char* path : {"Place", "LevelNumber", "Speed/Value"}) ExpectReadableInsideSafeArea(path);
  }

  static bool Gold(engine::Color32 c) { return c.r > 200 && c.g > 140 && c.b < 110; }
};

TEST_F(HudScreenshotTest, OneLapRaceOnAPortraitScreen) {
  if (!OpenScreen(540, 960)) return;
  ShootRace("gameplay_hud", 1);
  engine::RectTransform& bar = Rect("Windows/GameplayScreenUI/Safe/ProgressBar");
  EXPECT_TRUE(InsideSafeArea(bar));
  const engine::Rect r = ScreenRect(bar);
  EXPECT_TRUE(Gold(At({r.xMin() + r.width * 0.3f, r.center().y}))) << "the filled part of the bar";
  EXPECT_FALSE(Gold(At({r.xMin() + r.width * 0.85f, r.center().y}))) << "the part still to drive";
  EXPECT_FALSE(Rect("Windows/GameplayScreenUI/Safe/LapCounter").gameObject().activeInHierarchy());
}

// gameplay_hud_<language>_540x960.png: every text inside its box, each script in its font and
// direction.
TEST_F(HudScreenshotTest, EveryLanguageFitsOnAPortraitScreen) {
  if (!OpenScreen(540, 960)) return;
  ShowRace(1);
  ForEachLanguage([&](const std::string& code) {
    Shoot("gameplay_hud_" + code);
    for (const std::string& misfit : TextsOutsideTheirRects(Rect("Windows/GameplayScreenUI").gameObject())) ADD_FAILURE() << misfit;
    ExpectScriptOf(*Rect("Windows/GameplayScreenUI/Safe/LevelNumber/Label").gameObject().GetComponent<engine::TextLabel>(), code);
  });
}

TEST_F(HudScreenshotTest, LapRaceOnATallNotchedScreen) {
  if (!OpenScreen(1080, 2340)) return;
  ShootRace("gameplay_hud_laps", 3);
  engine::RectTransform& laps = Rect("Windows/GameplayScreenUI/Safe/LapCounter");
  EXPECT_TRUE(InsideSafeArea(laps));
  const engine::Rect r = ScreenRect(laps);
  int gold = 0;
  for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
    for (float fy : {0.4f, 0.5f, 0.6f}) gold += Gold(At({static_cast<float>(x), r.yMin() + r.height * fy})) ? 1 : 0;
  EXPECT_GT(gold, 10) << "the current lap in gold";
  EXPECT_FALSE(Rect("Windows/GameplayScreenUI/Safe/ProgressBar").gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace test
