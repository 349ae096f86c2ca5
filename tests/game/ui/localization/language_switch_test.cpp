// The language switch on a shown window: every text a localizer shows changes at once, a hidden
// window's texts follow when it is next shown, and the game starts in English.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/key_value_store.h"
#include "engine/ui/text_label.h"
#include "framework/localization/language_switch.h"
#include "game/data/profile/player_profile.h"
#include "game/data/settings/player_settings.h"
#include "game/data/startup/zunder_app.h"
#include "sdk/publisher/zunder.h"
#include "tests/game/ui/window_screenshot_fixture.h"

namespace {

using sdk::publisher::Zunder;
using sdk::publisher::ZunderLanguage;

class LanguageSwitchTest : public test::WindowScreenshotTest {
 protected:
  void SetUp() override {
    WindowScreenshotTest::SetUp();
    // Goes in before PlayerSettings::Load() below, so that a load reading the shared store meets a
    // new in-memory one and not what an earlier run kept.
    engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
    game::PlayerSettings::Load();
  }
  void TearDown() override {
    // The language is changed through a free function and isn't held by the fixture, so a test
    // that stops while Japanese is chosen would hand it on to the next one.
    framework::ChangeLanguage(ZunderLanguage::English);
    WindowScreenshotTest::TearDown();
    game::PlayerProfile::Set(nullptr);
  }
  // `path` starts below "Windows/" and must lead to an object that has a TextLabel, because the
  // component is dereferenced directly.
  const std::string& Text(const std::string& path) {
    return Rect("Windows/" + path).gameObject().GetComponent<engine::TextLabel>()->text();
  }
};

TEST_F(LanguageSwitchTest, ShownTextsChangeAtOnceAndHiddenOnesWhenShown) {
  // Both windows are built at once, but only the start screen is shown for the first two switches;
  // the settings screen stays the hidden one.
  static constexpr std::string_view kTemplates[] = {"UI/Windows/StartScreenUI", "UI/Windows/SettingsScreenUI"};
  game::ZunderApp::init();
  EXPECT_EQ(ZunderLanguage::English, Zunder::CurrentLanguage()) << "the game starts in English";
  game::UIController& controller = BuildUi(kTemplates);
  controller.ChangeScreenUITo(controller.GetWindow("StartScreenUI"), nullptr, false);
  Settle();
  EXPECT_EQ("Tap to play", Text("StartScreenUI/Safe/TapToPlay/Label"));

  framework::ChangeLanguage(ZunderLanguage::French);
  EXPECT_EQ("Touchez pour jouer", Text("StartScreenUI/Safe/TapToPlay/Label")) << "without waiting for a frame";
  framework::ChangeLanguage(ZunderLanguage::Japanese);
  EXPECT_EQ("タップしてプレイ", Text("StartScreenUI/Safe/TapToPlay/Label"));

  // The settings screen was hidden through both switches, so its Japanese texts show that a window
  // has caught up by the time it is shown.
  controller.ChangeScreenUITo(controller.GetWindow("SettingsScreenUI"), nullptr, false);
  Settle();
  EXPECT_EQ("設定", Text("SettingsScreenUI/Safe/Panel/Title")) << "a window shown after the switch";
  EXPECT_EQ("サウンド", Text("SettingsScreenUI/Safe/Panel/Sound/Label"));

  framework::ChangeLanguage(ZunderLanguage::English);
  EXPECT_EQ("Settings", Text("SettingsScreenUI/Safe/Panel/Title"));
  EXPECT_EQ("Sound", Text("SettingsScreenUI/Safe/Panel/Sound/Label"));
  EXPECT_FALSE(log.Contains("Localization table"));
}

}  // namespace
