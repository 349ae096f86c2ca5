#pragma once
// The boss-unlocked window at the end of a common race that made the next boss ready: who the
// boss is, the car, what a win pays. Its continue button (or the start-by-advert panel) closes it.
#include <memory>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "game/ui/boss_unlock_screen_ui_parameters.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class BossUnlockScreenUI : public UIAnimatedWindowBase {
 public:
  void InitInternal() override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  // Hides the window, then runs onFinish (once per showing).
  void Close() { Finish(); }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("avatarImg", avatarImg);
    v("carImg", carImg);
    v("rewardTxt", rewardTxt);
    v("premiumRewardTxt", premiumRewardTxt);
    v("rewardGroup", rewardGroup);
    v("premiumRewardGroup", premiumRewardGroup);
    v("bossName", bossName);
    v("continueBtn", continueBtn);
  }

 protected:
  void OnDestroy() override;

 private:
  void Finish();

  engine::Ref<engine::Image> avatarImg;
  engine::Ref<engine::Image> carImg;
  engine::Ref<engine::TextLabel> rewardTxt;
  engine::Ref<engine::TextLabel> premiumRewardTxt;
  engine::Ref<engine::RectTransform> rewardGroup;
  engine::Ref<engine::RectTransform> premiumRewardGroup;
  engine::Ref<engine::TextLabel> bossName;
  engine::Ref<framework::AnimatedButton> continueBtn;
  std::shared_ptr<BossUnlockScreenUIParameters> windowParameters;
  bool finished_ = false;
};

}  // namespace game
