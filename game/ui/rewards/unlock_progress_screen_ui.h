#pragma once
// The window that fills the bar toward the next unlockable item. A fill that stays short of the
// end goes on by itself half a second later; a full bar shows the item, which the player claims by
// a rewarded advert or turns down. The finish callback runs once per showing.
#include <memory>

#include "engine/core/object.h"
#include "engine/resources/action_list.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "game/ui/rewards/unlock_progress_bar.h"
#include "game/ui/unlock_progress_screen_ui_parameters.h"
#include "game/ui/widgets/rewarded_button.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class UnlockProgressScreenUI : public UIAnimatedWindowBase {
 public:
  static constexpr float kContinueDelay = 0.5f;

  void InitInternal() override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  void ShowedCallback() override;
  // Runs `finish`; for authored animation events.
  void PlayRecieve();
  void Continue();
  void NoThanks();

  bool unlockPanelShown() const { return unlockPanel && unlockPanel->gameObject().activeSelf(); }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("progressPanel", progressPanel);
    v("unlockPanel", unlockPanel);
    v("progressBar", progressBar);
    v("rewardItemIcon", rewardItemIcon);
    v("rewardItemTxt", rewardItemTxt);
    v("continueBtn", continueBtn);
    v("refuseBtn", refuseBtn);
    v("recieveBtn", recieveBtn);
    v("onUnlock", onUnlock);
  }

 protected:
  void OnDestroy() override;

 private:
  void OnFillCompleted();
  void PlayUnlock();
  void OnRewardedAdWasViewed(bool watched);
  void PresentOfferOnce();
  // Runs the record's finish once per showing; false when it ran already.
  bool RunFinish();

  engine::Ref<engine::RectTransform> progressPanel;
  engine::Ref<engine::RectTransform> unlockPanel;
  engine::Ref<UnlockProgressBar> progressBar;
  engine::Ref<engine::Image> rewardItemIcon;
  engine::Ref<engine::TextLabel> rewardItemTxt;
  engine::Ref<framework::AnimatedButton> continueBtn;
  engine::Ref<framework::AnimatedButton> refuseBtn;
  engine::Ref<RewardedButton> recieveBtn;
  engine::ActionList onUnlock;

  std::shared_ptr<UnlockProgressScreenUIParameters> windowParameters;
  bool finished_ = false;
  bool offerPresented_ = false;
};

}  // namespace game
