/*
 * Shows the balances as they were before the reward and counts them up once the player continues
 * or has watched the advert. ApplyWindowParameters resets the state for a showing, Finish starts
 * the count-ups, and OnCountUpDone reports the end through onFinish. Two flags keep this to one
 * pass: finishing_ lets Finish run once, and currencyAnimFinished lets onFinish be called once.
 */
#include "game/ui/boss/boss_level_completed_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "framework/utils/object_extensions.h"
#include "game/data/the.h"

namespace game {

void BossLevelCompletedUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (continueBtn) continueBtn->Clicked.Subscribe({this, &BossLevelCompletedUI::Finish});
  if (currencyIndicator) currencyIndicator->SetManualUpdateModeState(true);
  // The advert may end after the window is gone. The captured reference then tests false and the
  // result is ignored.
  engine::Ref<BossLevelCompletedUI> self = this;
  if (premiumRewardedButton)
    premiumRewardedButton->Init(EAdPlacementType::BossRewardIncrease, [self](bool rewarded) {
      if (self) self->OnRewardedAdWasViewed(rewarded);
    });
}

void BossLevelCompletedUI::OnDestroy() {
  if (continueBtn) continueBtn->Clicked.Unsubscribe({this, &BossLevelCompletedUI::Finish});
  UIAnimatedWindowBase::OnDestroy();
}

void BossLevelCompletedUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  UIAnimatedWindowBase::ApplyWindowParameters(parameters);
  // Null for a missing record or one of another type. The defaults in none then stand in, so the
  // rest needs no null checks.
  windowParameters = std::dynamic_pointer_cast<BossLevelCompletedUIParameters>(parameters);
  const BossLevelCompletedUIParameters none;
  const BossLevelCompletedUIParameters& p = windowParameters ? *windowParameters : none;
  finishing_ = false;
  // No count-up is pending yet; Finish lowers this flag when one starts.
  currencyAnimFinished = true;
  // The totals already include the reward: a total of 500 with a reward of 100 starts the display
  // at 400.
  currentCurrency = p.totalCurrencyWithReward - p.currencyReward;
  currentCurrencyReward = p.currencyReward;
  currentPremiumCurrency = p.totalPremiumCurrencyWithReward - p.premiumCurrencyReward;
  currentPremiumCurrencyReward = p.premiumCurrencyReward;
  if (currencyIndicator) currencyIndicator->SetValue(currentCurrency);
  if (premiumCurrencyIndicator) premiumCurrencyIndicator->SetValue(currentPremiumCurrency);
  framework::SetObjectsActive(currencyObjs, p.currencyReward > 0);
  framework::SetObjectsActive(premiumCurrencyObjs, p.premiumCurrencyReward > 0);
  ShowRewards();
}

void BossLevelCompletedUI::ShowRewards() {
  if (rewardTxt) rewardTxt->SetText(std::to_string(currentCurrencyReward));
  if (premiumRewardTxt) premiumRewardTxt->SetText(std::to_string(currentPremiumCurrencyReward));
}

void BossLevelCompletedUI::ShowedCallback() {
  UIAnimatedWindowBase::ShowedCallback();
  The::EventManager().RewardedAdOfferPresented.Invoke(EAdPlacementType::BossRewardIncrease);
}

// Adds only the extra share, as the base reward is already in the amounts. With a multiplier of 3
// and a reward of 100, extra is 2 and 100 becomes 300. A result that comes after Finish is
// ignored, since the count-up has already taken its amounts.
void BossLevelCompletedUI::OnRewardedAdWasViewed(bool rewarded) {
  if (!rewarded || !windowParameters || finishing_) return;
  const int extra = windowParameters->premiumCurrencyRewardMultiplier - 1;
  currentPremiumCurrencyReward += windowParameters->premiumCurrencyReward * extra;
  currentCurrencyReward += windowParameters->currencyReward * extra;
  // Called before Finish, so it precedes onFinish even when there is nothing to count.
  if (windowParameters->onPremiumAdsWatched) windowParameters->onPremiumAdsWatched();
  Finish();
}

void BossLevelCompletedUI::Finish() {
  // The button and the advert may both ask: one finish per showing.
  if (finishing_) return;
  finishing_ = true;
  DisableWindowInput();
  // Refreshes the labels, which an advert may have left behind the amounts.
  ShowRewards();
  // The record's base rewards decide which count-ups run; the amounts counted are the current
  // ones, with any advert extra.
  const int currencyReward = windowParameters ? windowParameters->currencyReward : 0;
  const int premiumReward = windowParameters ? windowParameters->premiumCurrencyReward : 0;
  // Must be lowered before anything below can reach OnCountUpDone, which would otherwise return
  // early and never call onFinish.
  currencyAnimFinished = false;
  if (currencyReward > 0) StartRoutine(UpdateCurrency(kFlyingIcons, currentCurrencyReward, kCountUpDuration));
  if (premiumReward > 0) StartRoutine(UpdatePremiumCurrency(kFlyingIcons, currentPremiumCurrencyReward, kCountUpDuration));
  // Nothing to count: the chain goes on at once rather than wait for a count-up that never comes.
  if (currencyReward <= 0 && premiumReward <= 0) OnCountUpDone();
}

engine::Routine BossLevelCompletedUI::UpdateCurrency(int count, int reward, float duration) {
  return CountUp(currencyAnimator.get(), currencyIndicator.get(), currentCurrency, count, reward, duration);
}

engine::Routine BossLevelCompletedUI::UpdatePremiumCurrency(int count, int reward, float duration) {
  return CountUp(premiumCurrencyAnimator.get(), premiumCurrencyIndicator.get(), currentPremiumCurrency, count, reward,
                 duration);
}

// The wait runs even without an animator or indicator, so onFinish doesn't depend on them. Both
// pointers are used only before the wait. The running balance takes the full reward at once, while
// the indicator is still counting towards it.
engine::Routine BossLevelCompletedUI::CountUp(framework::CurrencyAnimator* animator, PlayerCurrencyIndicator* indicator,
                                              int& running, int count, int reward, float duration) {
  if (animator != nullptr) animator->PlayCurrency(count);
  if (indicator != nullptr) indicator->SetValueAnimated(running, running + reward, duration);
  running += reward;
  co_await engine::Wait::Seconds(duration);
  OnCountUpDone();
}

// Two count-ups of equal length both end here: the first calls onFinish and the second finds the
// flag set. The flag is raised before the call, so a callback that leads back here does nothing.
void BossLevelCompletedUI::OnCountUpDone() {
  if (currencyAnimFinished) return;
  currencyAnimFinished = true;
  if (windowParameters && windowParameters->onFinish) windowParameters->onFinish();
}

}  // namespace game
