/*
 * The switches are filled from the player settings once, at creation, and from then on each click
 * pushes the switch's new state into the settings. The consent button follows the SDK instead and
 * is refreshed at creation and at each showing. Settings and controller are fetched through
 * Current() at each use and tested for null, so the screen still opens when either is absent.
 */
#include "game/ui/screens/settings_screen_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "framework/resources/bundle_version_code.h"
#include "game/data/settings/player_settings.h"
#include "game/ui/windows/ui_controller.h"
#include "sdk/publisher/zunder.h"

namespace game {
namespace {

using Setter = void (PlayerSettings::*)(bool);

// The switch flips, then the setting follows it (applied, announced and saved by the settings).
void FlipAndApply(ToggleAnimated* toggle, Setter set) {
  if (toggle == nullptr) return;
  // The switch is the source of the new value: one that is on turns off here, and the setter below
  // then receives false.
  toggle->SetToggle(!toggle->IsOn());
  PlayerSettings* settings = PlayerSettings::Current();
  // The switch has already moved by now, so the player sees the change although nothing stores it.
  if (settings == nullptr) {
    engine::Log::Error("[SettingsScreenUI] No player settings loaded; the switch is not saved");
    return;
  }
  (settings->*set)(toggle->IsOn());
}

}  // namespace

void SettingsScreenUI::OnCreate() {
  UIAnimatedWindowBase::OnCreate();
  // A build version of 1.4 with bundle code 57 reads "1.4 (57)".
  if (versionTxt)
    versionTxt->SetText(engine::Format("{0} ({1})", sdk::publisher::Zunder::BuildVersion(),
                                       framework::BundleVersionCodeRuntimeAccessProvider::BundleVersionCode()));
  // Without settings the switches keep the state they were authored with.
  if (const PlayerSettings* settings = PlayerSettings::Current()) {
    if (tapticToggle) tapticToggle->SetToggle(settings->IsVibrationEnabled());
    // Despite the field's name, on means that sound is enabled, and the music switch below works
    // the same way. Inverting either value here would also require inverting it in the click
    // handlers.
    if (SFXMuteToggle) SFXMuteToggle->SetToggle(settings->IsSoundEnabled());
    if (musicMuteToggle) musicMuteToggle->SetToggle(settings->IsMusicEnabled());
  }
  RefreshConsentButton();
}

void SettingsScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (backBtn) backBtn->Clicked.Subscribe({this, &SettingsScreenUI::OnBackClicked});
  if (gdprBtn) gdprBtn->Clicked.Subscribe({this, &SettingsScreenUI::OnConsentClicked});
  // The toggles report clicks through OnClick, and the handlers do the flipping. Each subscription
  // needs its twin in OnDestroy with the same object and method.
  if (tapticToggle) tapticToggle->OnClick.Subscribe({this, &SettingsScreenUI::OnTapticToggleClicked});
  if (musicMuteToggle) musicMuteToggle->OnClick.Subscribe({this, &SettingsScreenUI::OnMusicToggleClicked});
  if (SFXMuteToggle) SFXMuteToggle->OnClick.Subscribe({this, &SettingsScreenUI::OnSoundToggleClicked});
}

void SettingsScreenUI::OnDestroy() {
  if (backBtn) backBtn->Clicked.Unsubscribe({this, &SettingsScreenUI::OnBackClicked});
  if (gdprBtn) gdprBtn->Clicked.Unsubscribe({this, &SettingsScreenUI::OnConsentClicked});
  if (tapticToggle) tapticToggle->OnClick.Unsubscribe({this, &SettingsScreenUI::OnTapticToggleClicked});
  if (musicMuteToggle) musicMuteToggle->OnClick.Unsubscribe({this, &SettingsScreenUI::OnMusicToggleClicked});
  if (SFXMuteToggle) SFXMuteToggle->OnClick.Unsubscribe({this, &SettingsScreenUI::OnSoundToggleClicked});
}

// The SDK may answer after the screen was made: each showing asks again.
void SettingsScreenUI::Show(std::shared_ptr<UIWindowParameters> parameters) {
  UIAnimatedWindowBase::Show(std::move(parameters));
  RefreshConsentButton();
}

void SettingsScreenUI::RefreshConsentButton() {
  using sdk::publisher::Zunder;
  // Initialization is tested first, so the consent question is put to the SDK only once it is
  // ready; until then the button stays hidden.
  if (gdprBtn) gdprBtn->gameObject().SetActive(Zunder::IsInitialized() && Zunder::IsPrivacyConsentRequired());
}

void SettingsScreenUI::OnBackClicked() {
  // Without a current controller the back button does nothing.
  if (UIController* controller = UIController::Current()) controller->ShowStartScreenUI();
}

// The click withdraws the consent directly and leaves the button's visibility as it is until the
// next refresh.
void SettingsScreenUI::OnConsentClicked() { sdk::publisher::Zunder::RevokeConsent(); }
// The three switch handlers differ only in the toggle and the setter they pass, so a new switch
// needs such a pair plus its subscription and its initial state.
void SettingsScreenUI::OnTapticToggleClicked() { FlipAndApply(tapticToggle.get(), &PlayerSettings::SetIsVibrationEnabled); }
void SettingsScreenUI::OnMusicToggleClicked() { FlipAndApply(musicMuteToggle.get(), &PlayerSettings::SetIsMusicEnabled); }
void SettingsScreenUI::OnSoundToggleClicked() { FlipAndApply(SFXMuteToggle.get(), &PlayerSettings::SetIsSoundEnabled); }

}  // namespace game
