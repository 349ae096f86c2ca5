#pragma once
// Settings: the build's version, the vibration, music and sound switches (on = enabled, saved at
// each click) and the privacy-consent button, shown only once the publisher SDK has said that
// consent rules apply to the player.
#include <memory>

#include "engine/core/object.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "game/ui/widgets/toggle_animated.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class SettingsScreenUI : public UIAnimatedWindowBase {
 public:
  void InitInternal() override;
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("versionTxt", versionTxt);
    v("backBtn", backBtn);
    v("gdprBtn", gdprBtn);
    v("tapticToggle", tapticToggle);
    v("musicMuteToggle", musicMuteToggle);
    v("SFXMuteToggle", SFXMuteToggle);
  }

 protected:
  // Reads the saved settings once; later changes come only from the switches.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnBackClicked();
  void OnConsentClicked();
  void OnTapticToggleClicked();
  void OnMusicToggleClicked();
  void OnSoundToggleClicked();
  void RefreshConsentButton();

  engine::Ref<engine::TextLabel> versionTxt;
  engine::Ref<framework::AnimatedButton> backBtn;
  engine::Ref<framework::AnimatedButton> gdprBtn;
  engine::Ref<ToggleAnimated> tapticToggle;
  engine::Ref<ToggleAnimated> musicMuteToggle;
  engine::Ref<ToggleAnimated> SFXMuteToggle;
};

}  // namespace game
