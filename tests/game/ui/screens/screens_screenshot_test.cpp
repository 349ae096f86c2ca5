// Each window on an offscreen GL screen, portrait 9:16 and a tall notched 9:19.5: its main button
// and texts inside the safe area, the button's colour where it stands, text drawn in the labels.
// The PNGs stay in the test's build folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/serialize/json_text.h"
#include "engine/serialize/record.h"
#include "engine/storage/key_value_store.h"
#include "game/data/profile/player_profile.h"
#include "game/data/settings/player_settings.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/ui/level_transition_window_ui_parameters.h"
#include "game/ui/location_transition_screen_ui_parameters.h"
#include "game/ui/not_enough_money_screen_ui_parameters.h"
#include "game/ui/start_screen_ui_parameters.h"
#include "tests/game/ui/text_fit.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace {

// Never completes: the cover stays up for the shot.
struct EndlessOperation : framework::IDelayedOperation {
  void Start(Action) override {}
};

// Cover marks the windows that fill the screen and have no main button; their colour is read from
// a point of the screen instead.
enum class Hue { Green, Blue, Red, Cover };

// One row per window, used by both the screenshot and the language tests.
struct WindowShot {
  const char* window;
  // A function rather than a ready record, so each test builds a fresh one when it shows the
  // window and nothing is created during static initialisation.
  std::function<std::shared_ptr<game::UIWindowParameters>()> record;
  bool asPopup;
  const char* mainButton;  // under the window; empty: none
  // Without a main button this is read only for Cover, so the countdown's Green has no effect.
  Hue mainHue;
  // A fraction of the button's width from its left edge.
  float sampleX;  // where across the button its colour is read, clear of its icon or label
  // Paths under the window. The list must not be empty: the language test takes the first entry to
  // check the script.
  std::vector<const char*> texts;
};

const WindowShot kShots[] = {
    {"StartScreenUI",
     [] {
       auto p = std::make_shared<game::StartScreenUIParameters>();
       p->isStoreAvailable = true;
       p->isAnyNewItemInShop = true;
       return p;
     },
     false, "Safe/Settings", Hue::Blue, 0.1f, {"Safe/TapToPlay/Label", "Safe/BossProgress/Title"}},
    {"SettingsScreenUI", [] { return nullptr; }, false, "Safe/Panel/Close", Hue::Red, 0.2f,
     {"Safe/Panel/Title", "Safe/Panel/Sound/Label", "Safe/Panel/Music/Label", "Safe/Panel/Vibration/Label", "Safe/Panel/Version"}},
    {"CountdownScreenUI", [] { return nullptr; }, false, "", Hue::Green, 0.0f, {"Safe/Three"}},
    {"GameOverScreenUI", [] { return nullptr; }, false, "Safe/Panel/Next", Hue::Green, 0.1f, {"Safe/Panel/Banner/Title", "Safe/Panel/Next/Label"}},
    {"NotEnoughMoneyScreenUI",
     [] {
       auto p = std::make_shared<game::NotEnoughMoneyScreenUIParameters>();
       // The store button is this row's main button, so the record has to enable it.
       p->isStoreEnabled = true;
       return p;
     },
     true, "Safe/Panel/Buttons/ToStore", Hue::Green, 0.1f, {"Safe/Panel/Money/Title", "Safe/Panel/Buttons/Ok/Label", "Safe/Panel/Hint"}},
    {"LevelTransitionWindowUI",
     [] {
       auto p = std::make_shared<game::LevelTransitionWindowUIParameters>();
       p->delayedOperation = std::make_shared<EndlessOperation>();
       return p;
     },
     true, "", Hue::Cover, 0.0f, {"Safe/Label"}},
    {"LocationTransitionScreenUI",
     [] {
       auto p = std::make_shared<game::LocationTransitionScreenUIParameters>();
       p->delayedOperation = std::make_shared<EndlessOperation>();
       return p;
     },
     true, "", Hue::Cover, 0.0f, {"Safe/Label"}},
};

struct ShotCase {
  const WindowShot* shot;
  int width, height;
};

// Pairs the seven windows with two screen sizes, 14 cases in all. The pointers stay valid because
// kShots lives for the whole run.
std::vector<ShotCase> AllShots() {
  std::vector<ShotCase> cases;
  for (const WindowShot& shot : kShots)
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}}) cases.push_back({&shot, w, h});
  return cases;
}

class ScreensShotTest : public test::WindowScreenshotTest {
 protected:
  void SetUp() override {
    WindowScreenshotTest::SetUp();
    // The in-memory store has to be in place before the settings are loaded, so that they start
    // from defaults and nothing is kept between tests.
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    game::PlayerSettings::Load();
  }
  void TearDown() override {
    WindowScreenshotTest::TearDown();
    // Only after the base has taken the screen down, so the profile outlives the windows built
    // over it.
    game::PlayerProfile::Set(nullptr);
  }

  // Bosses unlocked, two cups won: the start screen shows its cup bar. Popups over the start screen.
  game::UIWindowBase& BuildAndShow(const WindowShot& shot) {
    // The profile and the cups are set before the windows are built and shown, as the start
    // screen's content depends on them.
    engine::FromJsonValue(engine::Json{{"m_PlayedLevelsCount", 12}}, *game::PlayerProfile::Current());
    game::BossFightHelper::SetCurrentCupsCount(2);
    game::UIController& controller = BuildUi();
    game::UIWindowBase* window = controller.GetWindow(shot.window);
    // The method returns a reference, so a fatal gtest assertion, which needs a void function,
    // cannot be used; the exception fails the test instead.
    if (window == nullptr) throw std::runtime_error(std::string("no window ") + shot.window);
    if (shot.asPopup) {
      // The start screen must have settled before the popup goes over it. The popup is then shown
      // directly, so the controller does not replace the screen beneath.
      controller.ChangeScreenUITo(controller.GetWindow("StartScreenUI"), nullptr, false);
      Settle();
      window->Show(shot.record());
    } else {
      controller.ChangeScreenUITo(window, shot.record(), false);
    }
    Settle();
    return *window;
  }

  // Pixels of the labels' fills (white, or the countdown's gold) inside a rectangle, on a coarse grid.
  int BrightPixels(const engine::RectTransform& rect) const {
    const engine::Rect r = ScreenRect(rect);
    int bright = 0;
    // Every second pixel on both axes is a quarter of them all: a label of 100 by 20 takes 500
    // reads, enough to tell whether text is there.
    for (float y = r.yMin(); y < r.yMax(); y += 2.0f)
      for (float x = r.xMin(); x < r.xMax(); x += 2.0f) {
        const engine::Color32 c = At({x, y});
        // (255, 255, 255) counts as white and (255, 200, 40) as gold, while a green or blue button
        // behind the text, with its low red, counts as neither.
        const bool white = c.r > 200 && c.g > 200 && c.b > 200, gold = c.r > 200 && c.g > 150 && c.b < 80;
        if (white || gold) ++bright;
      }
    return bright;
  }
};

class ScreensScreenshotTest : public ScreensShotTest, public testing::WithParamInterface<ShotCase> {};

TEST_P(ScreensScreenshotTest, TheWindowFitsTheSafeAreaWithItsButtonAndTextsDrawn) {
  const ShotCase& c = GetParam();
  // Without a screen there is nothing to draw on, so the test ends here with no window built.
  if (!OpenScreen(c.width, c.height)) return;
  BuildAndShow(*c.shot);
  Shoot(c.shot->window);
  const std::string base = std::string("Windows/") + c.shot->window + "/";
  if (*c.shot->mainButton != '\0') {
    const engine::RectTransform& button = Rect(base + c.shot->mainButton);
    EXPECT_TRUE(InsideSafeArea(button)) << c.shot->mainButton;
    const engine::Rect r = ScreenRect(button);
    // With a left edge at 100, a width of 200 and a sampleX of 0.1 the colour is read at x = 120,
    // at mid height.
    const engine::Color32 at = At({r.xMin() + c.shot->sampleX * r.width, r.center().y});
    switch (c.shot->mainHue) {
      // Two channels are compared with a margin rather than matched to an exact colour, so shading
      // passes: (80, 190, 60) is green, since 190 is above 120.
      case Hue::Green: EXPECT_GT(at.g, at.r + 40) << "green button"; break;
      case Hue::Blue: EXPECT_GT(at.b, at.r + 60) << "blue button"; break;
      case Hue::Red: EXPECT_GT(at.r, at.g + 60) << "red button"; break;
      case Hue::Cover: break;
    }
  }
  if (c.shot->mainHue == Hue::Cover) {
    // On a 540x960 screen this is the point (270, 816).
    const engine::Color32 cover = At({c.width * 0.5f, c.height * 0.85f});
    EXPECT_GT(cover.b, cover.r + 30) << "the blue cover over the whole screen";
  }
  for (const char* text : c.shot->texts) {
    const engine::RectTransform& label = Rect(base + text);
    EXPECT_TRUE(InsideSafeArea(label)) << text;
    // One bright sample is enough; this tells drawn text from none, while the fit of the text is
    // left to the language test.
    EXPECT_GT(BrightPixels(label), 0) << "no text drawn in " << text;
  }
}

// <window>_<language>_540x960.png of each window: every text inside its box, each script in its
// font and direction.
class ScreensLanguagesTest : public ScreensShotTest, public testing::WithParamInterface<const WindowShot*> {};

TEST_P(ScreensLanguagesTest, EveryLanguageFitsOnAPortraitScreen) {
  const WindowShot& shot = *GetParam();
  if (!OpenScreen(540, 960)) return;
  game::UIWindowBase& window = BuildAndShow(shot);
  test::ForEachLanguage([&](const std::string& code) {
    // The window stays up while the language changes, so its labels need a frame to take the new
    // text before the shot.
    Frame();
    Shoot(std::string(shot.window) + "_" + code);
    // Not fatal, so one run lists the misfits of all languages rather than stopping at the first.
    for (const std::string& misfit : test::TextsOutsideTheirRects(window.gameObject())) ADD_FAILURE() << misfit;
    const engine::TextLabel* label = Rect(std::string("Windows/") + shot.window + "/" + shot.texts.front()).gameObject().GetComponent<engine::TextLabel>();
    // A text made of digits alone, such as "3", belongs to no script, so it is left out of the
    // check.
    if (!label->text().empty() && label->text().find_first_not_of("0123456789") != std::string::npos) test::ExpectScriptOf(*label, code);
  });
}

// The table is turned into pointers, one test per window. The window's name becomes the test's
// name, so it must be unique in the table and hold only characters gtest allows.
INSTANTIATE_TEST_SUITE_P(Windows, ScreensLanguagesTest, testing::ValuesIn([] {
                           std::vector<const WindowShot*> shots;
                           for (const WindowShot& shot : kShots) shots.push_back(&shot);
                           return shots;
                         }()),
                         [](const auto& info) { return std::string(info.param->window); });

// The size is part of the name because each window occurs twice: StartScreenUI_540x960 and
// StartScreenUI_1080x2340.
INSTANTIATE_TEST_SUITE_P(Windows, ScreensScreenshotTest, testing::ValuesIn(AllShots()), [](const auto& info) {
  return std::string(info.param.shot->window) + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
