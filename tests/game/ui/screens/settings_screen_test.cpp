#include <gtest/gtest.h>

#include "engine/core/string_format.h"
#include "framework/resources/bundle_version_code.h"
#include "game/ui/screens/settings_screen_ui.h"
#include "sdk/publisher/zunder.h"
#include "tests/game/ui/screens/screens_fixture.h"

namespace {

using game::PlayerSettings;

class SettingsScreenTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    settings = &AddShippedWindow<game::SettingsScreenUI>("SettingsScreenUI");
    controller = &MakeController();
  }

  void ShowSettings() {
    controller->ChangeScreenUITo(settings, nullptr, false);
    Settle();
  }
  bool ToggleOn(const char* row) const { return Child(*settings, (std::string("Safe/Panel/") + row + "/Toggle").c_str()).GetComponent<game::ToggleAnimated>()->IsOn(); }
  void ClickToggle(const char* row) {
    TapOn(Child(*settings, (std::string("Safe/Panel/") + row + "/Toggle").c_str()));
    Settle();
  }
  static std::string Saved() { return engine::KeyValueStore::Shared().GetString(PlayerSettings::kSaveKey); }

  game::SettingsScreenUI* settings = nullptr;
  game::UIController* controller = nullptr;
};

TEST_F(SettingsScreenTest, ShowsTheBuildVersionAndItsCode) {
  ShowSettings();
  const auto* version = Child(*settings, "Safe/Panel/Version").GetComponent<engine::TextLabel>();
  EXPECT_EQ(engine::Format("{0} ({1})", sdk::publisher::Zunder::BuildVersion(),
                           framework::BundleVersionCodeRuntimeAccessProvider::BundleVersionCode()),
            version->text());
}

TEST_F(SettingsScreenTest, EachClickFlipsTheSwitchAppliesAndSavesAndTwoClicksRestoreIt) {
  struct Case {
    const char* row;
    // A pointer to the getter lets one loop body read a different flag for each row.
    bool (PlayerSettings::*read)() const;
    // Text that must be in the store while the flag is off. Its absence after the second click
    // shows that turning the switch back on was saved too, not just applied.
    const char* field;
  };
  ShowSettings();
  for (const Case& c : {Case{"Sound", &PlayerSettings::IsSoundEnabled, "\"m_IsSoundEnabled\":false"},
                        Case{"Music", &PlayerSettings::IsMusicEnabled, "\"m_IsMusicEnabled\":false"},
                        Case{"Vibration", &PlayerSettings::IsVibrationEnabled, "\"m_IsVibrationEnabled\":false"}}) {
    SCOPED_TRACE(c.row);
    // Taken once and read after both clicks, so a click has to change this same settings object;
    // replacing the object would leave the reference behind.
    const PlayerSettings& current = *PlayerSettings::Current();
    EXPECT_TRUE(ToggleOn(c.row)) << "on means enabled, as the settings start";
    ClickToggle(c.row);
    EXPECT_FALSE(ToggleOn(c.row));
    EXPECT_FALSE((current.*c.read)());
    EXPECT_NE(std::string::npos, Saved().find(c.field)) << Saved();
    ClickToggle(c.row);
    EXPECT_TRUE(ToggleOn(c.row));
    EXPECT_TRUE((current.*c.read)());
    EXPECT_EQ(std::string::npos, Saved().find(c.field)) << "saved again on the second click: " << Saved();
  }
}

TEST_F(SettingsScreenTest, TheSwitchesKeepTheirStateOverARestart) {
  ShowSettings();
  ClickToggle("Music");
  ClickToggle("Vibration");
  // A new run: the settings load from the store and a new screen is made.
  framework::StaticInstances::ResetForTests();
  // Comes after the reset, so the two flags that are off can only have come from the store. Sound
  // was never clicked and must still load as on.
  PlayerSettings::Load();
  EXPECT_FALSE(PlayerSettings::Current()->IsMusicEnabled());
  auto& again = AddShippedWindow<game::SettingsScreenUI>("SettingsScreenUI");
  // Activated directly, without a controller: the switches must take the loaded values from the
  // activation itself.
  again.gameObject().SetActive(true);
  auto on = [&](const char* row) { return Child(again, (std::string("Safe/Panel/") + row + "/Toggle").c_str()).GetComponent<game::ToggleAnimated>()->IsOn(); };
  EXPECT_TRUE(on("Sound"));
  EXPECT_FALSE(on("Music"));
  EXPECT_FALSE(on("Vibration"));
}

TEST_F(SettingsScreenTest, TheConsentButtonShowsOnlyOnceTheSdkSaysConsentRulesApply) {
  auto& standIn = sdk::publisher::Zunder::StandIn();
  standIn.settings.privacyConsentRequired = true;
  // The consent flag is already set at this point, so the hidden button below shows that the flag
  // alone is not enough while the SDK is not initialized.
  ASSERT_FALSE(sdk::publisher::Zunder::IsInitialized()) << "no SDK answer yet";
  ShowSettings();
  EXPECT_FALSE(Active(*settings, "Safe/Panel/Consent"));

  sdk::publisher::ZunderConfig config;
  // With zero frames to wait, the single Frame after Initialize is enough to make the SDK ready.
  standIn.settings.framesUntilReady = 0;
  standIn.settings.analyticsFile = "-";
  sdk::publisher::Zunder::Initialize(config);
  Frame();
  ASSERT_TRUE(sdk::publisher::Zunder::IsInitialized());
  // The window is shown a second time because the button is only expected to follow the SDK's
  // answer on a new showing, not while the window stays open.
  controller->ChangeScreenUITo(settings, nullptr, true);
  Settle();
  ASSERT_TRUE(Active(*settings, "Safe/Panel/Consent"));
  // Compared as a difference, so the check does not depend on the counter starting at zero.
  const int before = standIn.consentRevocations;
  TapOn(Child(*settings, "Safe/Panel/Consent"));
  EXPECT_EQ(before + 1, standIn.consentRevocations);
}

}  // namespace
