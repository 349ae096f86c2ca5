#pragma once
// One spec's row on the upgrade screen: its level sticks, the soft and premium price of the next
// stage and the upgrade buttons. Its look is one of three state sets (can't afford, can afford,
// at the last stage); what a click does is the screen's, set through SetOnUnlockClick.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/action_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "game/ui/widgets/progress_stick_bar.h"

namespace game {

class SpecUpgradePanel : public engine::Component {
 public:
  enum class State { Inactive = 0, Active = 1, Max = 2 };

  ProgressStickBar* Bar() const { return progressBar.get(); }
  void SetOnUnlockClick(std::function<void()> action) { clickCallback = std::move(action); }
  void SetProgress(int current, int max);
  void ShowCost(bool show);
  void SetCost(int cost);
  void ShowPremiumCost(bool show);
  void SetPremiumCost(int cost);
  void SetState(State state);
  State CurrentState() const { return state_; }
  // The authored upgrade effect.
  void PlayUpgrade() { onUpgrade.Invoke(); }

  template <class V>
  void visit(V& v) {
    v("progressBar", progressBar);
    v("unlockBtns", unlockBtns);
    v("costObjs", costObjs);
    v("costTxts", costTxts);
    v("premiumCostObjs", premiumCostObjs);
    v("premiumCostTxts", premiumCostTxts);
    v("inactiveState", inactiveState);
    v("activeState", activeState);
    v("maxState", maxState);
    v("onUpgrade", onUpgrade);
  }

 protected:
  // The buttons are followed while the panel is enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUnlockClicked();

  engine::Ref<ProgressStickBar> progressBar;
  std::vector<engine::Ref<framework::AnimatedButton>> unlockBtns;
  std::vector<engine::Ref<engine::RectTransform>> costObjs;
  std::vector<engine::Ref<engine::TextLabel>> costTxts;
  std::vector<engine::Ref<engine::RectTransform>> premiumCostObjs;
  std::vector<engine::Ref<engine::TextLabel>> premiumCostTxts;
  std::vector<engine::Ref<engine::RectTransform>> inactiveState;
  std::vector<engine::Ref<engine::RectTransform>> activeState;
  std::vector<engine::Ref<engine::RectTransform>> maxState;
  engine::ActionList onUpgrade;
  std::function<void()> clickCallback;
  State state_ = State::Inactive;
};

}  // namespace game
