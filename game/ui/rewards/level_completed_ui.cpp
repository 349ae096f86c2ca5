/*
 * Runs the window from showing to closing steps. Show starts a timer for Finish, while a click on
 * the next button blocks input at once and reaches Finish when its animation ends. Finish lets
 * only the first of the two through and starts FinishSteps, which counts the reward, moves the
 * boss cup and then calls onFinish. ApplyWindowParameters resets this state, so it has to run
 * before each new showing.
 */
#include "game/ui/rewards/level_completed_ui.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/string_format.h"
#include "game/flow/boss/boss_fight_helper.h"

namespace game {

void LevelCompletedUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (nextButton) {
    nextButton->Clicked.Subscribe({this, &LevelCompletedUI::OnNextClicked});
    nextButton->ClickAnimationCompleted.Subscribe({this, &LevelCompletedUI::Finish});
  }
  // The window writes the balance itself while it counts.
  if (currencyIndicator) currencyIndicator->SetManualUpdateModeState(true);
}

void LevelCompletedUI::OnDestroy() {
  if (nextButton) {
    nextButton->Clicked.Unsubscribe({this, &LevelCompletedUI::OnNextClicked});
    nextButton->ClickAnimationCompleted.Unsubscribe({this, &LevelCompletedUI::Finish});
  }
  UIAnimatedWindowBase::OnDestroy();
}

void LevelCompletedUI::OnNextClicked() { DisableWindowInput(); }

void LevelCompletedUI::Show(std::shared_ptr<UIWindowParameters> parameters) {
  UIAnimatedWindowBase::Show(std::move(parameters));
  onShowEffect.Invoke();
  // Called by name: the text must match the operation registered for this window, and the
  // CancelInvoke calls.
  Invoke("Finish", finishDelay);
}

void LevelCompletedUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  // A new showing: whatever the last one left pending is dropped.
  CancelInvoke("Finish");
  // This also stops a FinishSteps still waiting, whose onFinish then never runs.
  StopAllRoutines();
  finishing_ = false;
  windowParameters = std::dynamic_pointer_cast<LevelCompletedUIParameters>(parameters);
  if (rewardPanel) rewardPanel->gameObject().SetActive(true);
  if (cupTip) cupTip->gameObject().SetActive(BossFightHelper::MaxPlayerPlaceToGetBossCup() == 1);
  if (!windowParameters) return;
  const LevelCompletedUIParameters& p = *windowParameters;
  // The total already holds the reward, so the count starts below it: total 500 with reward 120
  // starts at 380 and ends at 500.
  currentCurrency_ = p.totalCurrencyWithReward - p.currencyReward;
  if (currencyIndicator) currencyIndicator->SetValue(currentCurrency_);
  if (currencyRewardLabel) currencyRewardLabel->SetText(engine::Format(currencyRewardTextFormat, p.currencyReward));
  if (rewardMultiplierLabel) rewardMultiplierLabel->SetText(engine::Format(rewardMultiplierTextFormat, p.currencyAdsMultiplier));
  if (playerCup) playerCup->SetPlace(p.placeInRace);
  // A cup just won is held back for the cup step: with bossCupCount 3 the bar starts at 2, and
  // FinishSteps raises it to 3.
  ShowBossCups(p.wonBossCup ? std::max(0, p.bossCupCount - 1) : p.bossCupCount);
  if (bossProgress) bossProgress->gameObject().SetActive(p.bossActive);
}

void LevelCompletedUI::ShowBossCups(int cups) {
  shownBossCups_ = cups;
  if (bossProgress) bossProgress->Set(cups, BossFightHelper::MaxCupsCount(), BossFightHelper::CurrentBoss());
}

void LevelCompletedUI::Finish() {
  DisableWindowInput();
  if (finishing_) return;
  finishing_ = true;
  CancelInvoke("Finish");
  // The routine gets its own shared pointer, so the record outlives the waits even if
  // windowParameters changes.
  StartRoutine(FinishSteps(windowParameters));
}

engine::Routine LevelCompletedUI::FinishSteps(std::shared_ptr<LevelCompletedUIParameters> record) {
  const int reward = record ? record->currencyReward : 0;
  if (currencyAnimator) currencyAnimator->PlayCurrency(kCurrencyIconCount);
  if (currencyIndicator) currencyIndicator->SetValueAnimated(currentCurrency_, currentCurrency_ + reward, kStepSeconds);
  // Set before the wait, so currentCurrency() gives the final balance while the label is still
  // counting.
  currentCurrency_ += reward;
  co_await engine::Wait::Seconds(kStepSeconds);
  if (!record) co_return;
  if (record->bossActive && record->wonBossCup) {
    if (cupAnimator) cupAnimator->PlayCurrency(1);
    co_await engine::Wait::Seconds(kStepSeconds);
    ShowBossCups(record->bossCupCount);
    onCupEffect.Invoke();
  }
  if (record->onFinish) record->onFinish();
}

}  // namespace game
