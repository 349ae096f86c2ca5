/*
 * Keeps two kinds of state: references filled in through visit, which last as long as the window,
 * and amounts and flags that ApplyWindowParameters sets anew for each showing. Each currency has
 * its own balance, reward, indicator and animator, and both share the CountUp routine and a single
 * end flag.
 */
#pragma once
// The boss-won window: the rewards already paid, counted up on the balances from what they were
// before, with an advert that multiplies both. Its one answer, onFinish, comes when the count-up
// has ended (at once when there is nothing to count).
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "framework/ui/currency_animator.h"
#include "game/ui/boss_level_completed_ui_parameters.h"
#include "game/ui/widgets/player_currency_indicator.h"
#include "game/ui/widgets/rewarded_button.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class BossLevelCompletedUI : public UIAnimatedWindowBase {
 public:
  // Icons sent flying for each currency counted, whatever the size of the reward.
  static constexpr int kFlyingIcons = 15;
  // Seconds. It is both the length of the number animation and the wait before onFinish, so the
  // two end together.
  static constexpr float kCountUpDuration = 1.0f;

  void InitInternal() override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  void ShowedCallback() override;

  // Includes the advert's extra once it was watched: 100 with a multiplier of 3 reads 300.
  int CurrentCurrencyReward() const { return currentCurrencyReward; }
  int CurrentPremiumCurrencyReward() const { return currentPremiumCurrencyReward; }

  // Covers the references only. The amounts and flags are left out because they belong to a single
  // showing.
  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("currencyAnimator", currencyAnimator);
    v("premiumCurrencyAnimator", premiumCurrencyAnimator);
    v("currencyIndicator", currencyIndicator);
    v("premiumCurrencyIndicator", premiumCurrencyIndicator);
    v("premiumRewardedButton", premiumRewardedButton);
    v("rewardTxt", rewardTxt);
    v("premiumRewardTxt", premiumRewardTxt);
    v("continueBtn", continueBtn);
    v("currencyObjs", currencyObjs);
    v("premiumCurrencyObjs", premiumCurrencyObjs);
  }

 protected:
  void OnDestroy() override;

 private:
  // Reached from the continue button and from a rewarded advert.
  void Finish();
  void OnRewardedAdWasViewed(bool rewarded);
  void ShowRewards();
  void OnCountUpDone();
  engine::Routine UpdateCurrency(int count, int reward, float duration);
  engine::Routine UpdatePremiumCurrency(int count, int reward, float duration);
  // running refers to one of the balance fields below, so the routine must not outlive the window.
  engine::Routine CountUp(framework::CurrencyAnimator* animator, PlayerCurrencyIndicator* indicator, int& running,
                          int count, int reward, float duration);

  // Any of these single references may be unset: its part of the display is skipped and the rest
  // still works.
  engine::Ref<framework::CurrencyAnimator> currencyAnimator;
  engine::Ref<framework::CurrencyAnimator> premiumCurrencyAnimator;
  engine::Ref<PlayerCurrencyIndicator> currencyIndicator;
  engine::Ref<PlayerPremiumCurrencyIndicator> premiumCurrencyIndicator;
  engine::Ref<RewardedButton> premiumRewardedButton;
  engine::Ref<engine::TextLabel> rewardTxt;
  engine::Ref<engine::TextLabel> premiumRewardTxt;
  engine::Ref<framework::AnimatedButton> continueBtn;
  std::vector<engine::Ref<engine::GameObject>> currencyObjs;
  std::vector<engine::Ref<engine::GameObject>> premiumCurrencyObjs;

  // Null when the window was given no record of this type; all amounts are then taken from a
  // default record and there is no callback to call.
  std::shared_ptr<BossLevelCompletedUIParameters> windowParameters;
  // The balance before the reward until the count-up starts, and the balance with it from then on.
  int currentCurrency = 0;
  int currentCurrencyReward = 0;
  int currentPremiumCurrency = 0;
  int currentPremiumCurrencyReward = 0;
  // True also while no count-up has been started.
  bool currencyAnimFinished = true;
  bool finishing_ = false;  // Finish ran for this showing
};

}  // namespace game
