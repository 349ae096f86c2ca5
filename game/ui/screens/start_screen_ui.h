#pragma once
// The screen between races: the race starts on touch-down of the start button; the store, garage,
// settings and season-pass buttons lead to their windows. A button whose window does not stand
// under the windows layer is hidden.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/animated_button.h"
#include "game/ui/start_screen_ui_parameters.h"
#include "game/ui/widgets/boss_unlock_progress_bar.h"
#include "game/ui/widgets/on_pointer_down_event_resender.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class StartScreenUI : public UIAnimatedWindowBase {
 public:
  static constexpr const char* kGarageWindow = "GarageScreenUI";
  static constexpr const char* kStoreWindow = "StoreScreenUI";
  static constexpr const char* kSettingsWindow = "SettingsScreenUI";

  void InitInternal() override;
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("startGameButton", startGameButton);
    v("storeButton", storeButton);
    v("garageButton", garageButton);
    v("settingsButton", settingsButton);
    v("shopNewIndicator", shopNewIndicator);
    v("passNewIndicator", passNewIndicator);
    v("storeObjs", storeObjs);
    v("bossProgress", bossProgress);
  }

 protected:
  void OnDestroy() override;

 private:
  void StartGameButtonClicked();
  void OnStoreButtonClicked();
  void OnGarageButtonClicked();
  void OnSettingsButtonClicked();
  void ShowButtonsOfPresentWindows();

  engine::Ref<OnPointerDownEventResender> startGameButton;
  engine::Ref<framework::AnimatedButton> storeButton;
  engine::Ref<framework::AnimatedButton> garageButton;
  engine::Ref<framework::AnimatedButton> settingsButton;
  engine::Ref<engine::RectTransform> shopNewIndicator;
  engine::Ref<engine::RectTransform> passNewIndicator;
  std::vector<engine::Ref<engine::RectTransform>> storeObjs;
  engine::Ref<BossUnlockProgressBar> bossProgress;
  std::shared_ptr<StartScreenUIParameters> windowParameters;
  bool started_ = false;  // one start per showing: a second touch-down while it hides does nothing
};

}  // namespace game
