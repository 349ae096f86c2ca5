/*
 * Shows at most one of the keep-playing label, the currency button and the advert button, as the
 * owner's delegates decide. Nothing here watches for changes, so RefreshAll has to be called again
 * when availability, mode, cost or balance may have changed. Both buttons share one handler that
 * forwards to the owner without checking mode or price.
 */
#include "game/ui/shop/car_unlock_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/data/the.h"
#include "game/ui/shop/ui_lists.h"

namespace game {

void CarUnlockPanel::OnCreate() {
  if (unlockBySoftButton) unlockBySoftButton->Clicked.Subscribe({this, &CarUnlockPanel::OnUnlockClicked});
  if (unlockByAdsButton) unlockByAdsButton->Clicked.Subscribe({this, &CarUnlockPanel::OnUnlockClicked});
}

void CarUnlockPanel::OnDestroy() {
  if (unlockBySoftButton) unlockBySoftButton->Clicked.Unsubscribe({this, &CarUnlockPanel::OnUnlockClicked});
  if (unlockByAdsButton) unlockByAdsButton->Clicked.Unsubscribe({this, &CarUnlockPanel::OnUnlockClicked});
}

void CarUnlockPanel::OnUnlockClicked() {
  if (UnlockRequest) UnlockRequest();
}

void CarUnlockPanel::RefreshAll() {
  // An unset delegate counts as unavailable, which hides all three controls.
  const bool available = UnlockAvailable && UnlockAvailable();
  const ShopUnlockMode mode = GetCurrentMode ? GetCurrentMode() : ShopUnlockMode::OnlyOnFinish;
  if (keepPlayLabel) keepPlayLabel->gameObject().SetActive(available && mode == ShopUnlockMode::OnlyOnFinish);
  if (unlockBySoftButton) unlockBySoftButton->gameObject().SetActive(available && mode == ShopUnlockMode::Currency);
  if (unlockByAdsButton) unlockByAdsButton->gameObject().SetActive(available && mode == ShopUnlockMode::Ads);
  // Reports the advert offer once per showing: later refreshes find the flag set until OnDisable
  // clears it, and an inactive panel reports nothing.
  if (gameObject().activeInHierarchy() && !isAdsButtonPresented && available && mode == ShopUnlockMode::Ads) {
    The::EventManager().RewardedAdOfferPresented.Invoke(EAdPlacementType::Shop);
    isAdsButtonPresented = true;
  }
  const int cost = GetCurrentCost ? GetCurrentCost() : 0;
  SetAllTexts(currencyUnlockCost, std::to_string(cost));
  const PlayerProfile* profile = The::PlayerProfile();
  const int balance = profile != nullptr ? profile->CurrencyAmount() : 0;
  // A balance equal to the cost is enough: at a cost of 500, 500 enables the button and 499 does
  // not.
  if (unlockBySoftButton) unlockBySoftButton->SetInteractable(available && balance >= cost);
  if (unlockByAdsButton) unlockByAdsButton->SetInteractable(available);
}

}  // namespace game
