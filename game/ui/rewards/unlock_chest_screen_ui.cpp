/*
 * Each showing resets the window from its record, then waits for a chest to ask to open through
 * the callback it was handed. An accepted ask goes to Unlock, which takes the next reward in the
 * list and moves curentRewardIndex_ on. Once no visible chest is left shut, Finish is scheduled;
 * it reports to the record and does not hide the window itself. The finished_ flag and the record
 * are tested before an ask or a finish is acted on, so late taps and repeated finishes do nothing.
 */
#include "game/ui/rewards/unlock_chest_screen_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/ui/widgets/item_icon.h"

namespace game {

void UnlockChestScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (loseItBtn) loseItBtn->Clicked.Subscribe({this, &UnlockChestScreenUI::Finish});
}

void UnlockChestScreenUI::OnDestroy() {
  if (loseItBtn) loseItBtn->Clicked.Unsubscribe({this, &UnlockChestScreenUI::Finish});
  UIAnimatedWindowBase::OnDestroy();
}

void UnlockChestScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  // A delayed Finish left from the previous showing would end this one, because the next line
  // clears the flag that would have stopped it.
  CancelInvoke("Finish");
  finished_ = false;
  curentRewardIndex_ = 0;
  // The cast gives null for a missing record or one of another type. The window then counts zero
  // rewards, hides its chests and ignores Finish.
  windowParameters = std::dynamic_pointer_cast<UnlockChestScreenUIParameters>(parameters);
  isRewardedAdsOfferPresented = false;
  const size_t rewards = windowParameters ? windowParameters->rewardList.size() : 0;
  if (rewards < chests.size())
    engine::Log::Error(engine::Format("[UnlockChestScreenUI] {0} rewards for {1} chests: the chests past the rewards stay shut",
                                      rewards, chests.size()));
  for (const ItemTypeGrandPrizePair& pair : typeToPrizePairs) {
    if (!pair.PrizeImg) continue;
    const bool prize = windowParameters && pair.Type == windowParameters->itemType;
    pair.PrizeImg->gameObject().SetActive(prize);
    if (prize) ShowItemIcon(*pair.PrizeImg, windowParameters->itemType, windowParameters->itemId);
  }
  engine::Ref<UnlockChestScreenUI> self = this;
  for (size_t i = 0; i < chests.size(); ++i) {
    if (!chests[i]) continue;
    ChestOpenableItem& chest = *chests[i];
    // A chest without a reward of its own is left out rather than opened empty.
    chest.gameObject().SetActive(i < rewards);
    chest.SetOpened(false);
    chest.SetAdsMode(false);
    chest.SetOpenCallback([self](ChestOpenableItem& asking, bool byAdvert) {
      if (self) self->OnChestAskedToOpen(asking, byAdvert);
    });
  }
  if (rewardPanel) rewardPanel->Hide();
}

void UnlockChestScreenUI::OnChestAskedToOpen(ChestOpenableItem& chest, bool byAdvert) {
  if (finished_ || chest.IsOpened() || !windowParameters ||
      curentRewardIndex_ >= static_cast<int>(windowParameters->rewardList.size()))
    return;
  // byAdvert was passed in by value, so switching the asking chest to advert mode here does not
  // change how this unlock is reported below.
  for (const auto& each : chests)
    if (each) each->SetAdsMode(true);
  Unlock(chest, byAdvert ? EItemUnlockCurrencySource::Ads : EItemUnlockCurrencySource::SofCurrency);
  if (!isRewardedAdsOfferPresented) {
    isRewardedAdsOfferPresented = true;
    The::EventManager().RewardedAdOfferPresented.Invoke(EAdPlacementType::Chests);
  }
}

void UnlockChestScreenUI::Unlock(ChestOpenableItem& chest, EItemUnlockCurrencySource source) {
  // The local pointer keeps the record and its callback alive even if onRewarded leads to new
  // window parameters.
  const std::shared_ptr<UnlockChestScreenUIParameters> record = windowParameters;
  const ChestReward reward = record->rewardList[static_cast<size_t>(curentRewardIndex_)];
  if (record->onRewarded) record->onRewarded(reward, source);
  chest.SetOpened(true);
  if (rewardPanel) rewardPanel->ShowReward(reward);
  // With three rewards the index goes 0, 1, 2 and then 3, which equals the list size, so further
  // asks are refused.
  ++curentRewardIndex_;
  onUnlock.Invoke();
  if (AllChestsOpened()) Invoke("Finish", finishDelay);
}

// Hidden chests are skipped: with 2 rewards for 3 chests, the window is done after the second
// opening.
bool UnlockChestScreenUI::AllChestsOpened() const {
  for (const auto& chest : chests)
    if (chest && chest->gameObject().activeSelf() && !chest->IsOpened()) return false;
  return true;
}

void UnlockChestScreenUI::Finish() {
  if (finished_ || !windowParameters) return;
  // Set before the callback runs, so a call back into Finish from there stops at the first test.
  finished_ = true;
  CancelInvoke("Finish");
  if (windowParameters->onFinish) windowParameters->onFinish();
}

}  // namespace game
