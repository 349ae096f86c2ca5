/*
 * A showing runs from the record to the bar's fill, and from there to either a delayed Continue or
 * the unlock panel. The buttons, the delay and the animation event all end in RunFinish, where
 * finished_ lets only the first one through. The advert and refusal paths report their own outcome
 * to the record before that. The advert offer needs both the unlock panel and a shown window,
 * which can come in either order, so two places try to present it and offerPresented_ keeps it to
 * one.
 */
#include "game/ui/rewards/unlock_progress_screen_ui.h"

#include "engine/core/game_object.h"
#include "game/data/the.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/widgets/item_icon.h"

namespace game {

void UnlockProgressScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (continueBtn) continueBtn->Clicked.Subscribe({this, &UnlockProgressScreenUI::Continue});
  if (refuseBtn) refuseBtn->Clicked.Subscribe({this, &UnlockProgressScreenUI::NoThanks});
  if (recieveBtn) {
    engine::Ref<UnlockProgressScreenUI> self = this;
    // OnDestroy does not take this callback back, so it tests the reference before using it.
    recieveBtn->Init(EAdPlacementType::ClaimReward, [self](bool watched) {
      if (self) self->OnRewardedAdWasViewed(watched);
    });
  }
}

void UnlockProgressScreenUI::OnDestroy() {
  if (continueBtn) continueBtn->Clicked.Unsubscribe({this, &UnlockProgressScreenUI::Continue});
  if (refuseBtn) refuseBtn->Clicked.Unsubscribe({this, &UnlockProgressScreenUI::NoThanks});
  UIAnimatedWindowBase::OnDestroy();
}

void UnlockProgressScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  // A Continue still pending from the previous showing would finish this one early, as finished_
  // is cleared next.
  CancelInvoke("Continue");
  finished_ = false;
  offerPresented_ = false;
  windowParameters = std::dynamic_pointer_cast<UnlockProgressScreenUIParameters>(parameters);
  if (progressPanel) progressPanel->gameObject().SetActive(true);
  if (unlockPanel) unlockPanel->gameObject().SetActive(false);
  if (!windowParameters) return;
  const UnlockProgressScreenUIParameters& p = *windowParameters;
  if (rewardItemIcon) ShowItemIcon(*rewardItemIcon, p.itemType, p.itemId);
  if (rewardItemTxt) rewardItemTxt->SetText(UnlockItemTypeExtensions::GetItemName(p.itemType, p.itemId));
  // Without a bar the fill counts as done at once, so the window still moves on.
  if (!progressBar) {
    OnFillCompleted();
    return;
  }
  progressBar->SetType(p.itemType);
  engine::Ref<UnlockProgressScreenUI> self = this;
  progressBar->SetProgressAnimated(p.startProgress, p.finishProgress, The::RewardsAndProgressionParameters().ProgressFillDuration,
                                   [self] {
                                     if (self) self->OnFillCompleted();
                                   });
}

void UnlockProgressScreenUI::OnFillCompleted() {
  if (!windowParameters) return;
  // A finish of 0.7 schedules Continue, while 1.0 or more opens the unlock panel.
  if (windowParameters->finishProgress < 1.0f)
    Invoke("Continue", kContinueDelay);
  else
    PlayUnlock();
}

void UnlockProgressScreenUI::PlayUnlock() {
  if (progressPanel) progressPanel->gameObject().SetActive(false);
  if (unlockPanel) unlockPanel->gameObject().SetActive(true);
  onUnlock.Invoke();
  // A fill that ends after the show still puts the offer in front of the player.
  if (IsShowed()) PresentOfferOnce();
}

void UnlockProgressScreenUI::ShowedCallback() {
  UIAnimatedWindowBase::ShowedCallback();
  // Covers a fill that completed before the window counted as shown, when PlayUnlock had to leave
  // the offer out.
  if (unlockPanelShown()) PresentOfferOnce();
}

void UnlockProgressScreenUI::PresentOfferOnce() {
  if (offerPresented_) return;
  offerPresented_ = true;
  The::EventManager().RewardedAdOfferPresented.Invoke(EAdPlacementType::ClaimReward);
}

bool UnlockProgressScreenUI::RunFinish() {
  if (finished_ || !windowParameters) return false;
  // Set before the callback, so a finish that leads back here returns false instead of running
  // twice.
  finished_ = true;
  CancelInvoke("Continue");
  if (windowParameters->finish) windowParameters->finish();
  return true;
}

void UnlockProgressScreenUI::Continue() { RunFinish(); }
void UnlockProgressScreenUI::PlayRecieve() { RunFinish(); }

void UnlockProgressScreenUI::OnRewardedAdWasViewed(bool watched) {
  // An advert that was not watched through leaves the showing open, and the player can still try
  // again or refuse.
  if (!watched || finished_ || !windowParameters) return;
  if (windowParameters->AdsWatched) windowParameters->AdsWatched(windowParameters->itemId);
  RunFinish();
}

void UnlockProgressScreenUI::NoThanks() {
  if (finished_ || !windowParameters) return;
  // The finish callback may replace windowParameters, and the event after it still needs this
  // record's item, hence the local copy.
  const std::shared_ptr<UnlockProgressScreenUIParameters> p = windowParameters;
  if (p->unlockedItemWasSkipped) p->unlockedItemWasSkipped(p->itemType, p->itemId);
  RunFinish();
  The::EventManager().ItemLost.Invoke(p->itemId, p->itemType, UnlockSource::Progress, EItemUnlockCurrencySource::Ads);
}

}  // namespace game
