/*
 * Fills the store's rows from the product manager and runs a purchase from click to counter
 * animation. ApplyWindowParameters prepares each showing and gives each sold row a callback
 * carrying its product name. A click records both balances, starts the purchase, and the result
 * callback animates from the recorded balances to the current ones. Finish reports the end of the
 * showing once.
 */
#include "game/ui/shop/store_screen_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils/enum_table.h"
#include "game/data/the.h"
#include "game/progression/store_product_manager.h"
#include "game/ui/widgets/currency_count_up.h"

namespace game {

void StoreScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (backButton) backButton->Clicked.Subscribe({this, &StoreScreenUI::Finish});
}

void StoreScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  // Parameters of another type give null here, and Finish then does nothing.
  windowParameters = std::dynamic_pointer_cast<StoreScreenUIParameters>(parameters);
  // Cleared for each showing, so that a window shown again can finish again.
  finished_ = false;
  FillProducts();
}

void StoreScreenUI::FillProducts() {
  if (!productList) return;
  for (const auto& row : productList->Items()) {
    if (!row) continue;
    const StoreProduct* product = StoreProductManager::Instance().GetProduct(row->ProductName());
    if (product == nullptr) {
      engine::Log::Error(engine::Format("[Store Screen] No product for item with name: {0}",
                                        framework::EnumMemberName(row->ProductName())));
      // The row is skipped and stays as it was, and the remaining rows are still filled.
      continue;
    }
    if (product->Location != EProductLocation::Store) {
      row->SetShown(false);
      continue;
    }
    // Undoes a hide from an earlier fill, in case the product has since moved to the store.
    row->SetShown(true);
    row->SetPriceMode(product->PriceType);
    // Both prices are written whatever the mode; SetPriceMode decides which group is visible.
    row->SetPriceSoft(product->PriceAmountInSoft);
    row->SetPriceHard(product->PriceAmountInHard);
    row->SetDiscountShown(product->PriceDiscount > 0.0f);
    row->SetDiscount(product->PriceDiscount);
    row->SetAmount(product->RewardAmount);
    // The callback stays in the row after this method returns, so it holds a Ref and tests it
    // before calling the window.
    engine::Ref<StoreScreenUI> self = this;
    const EProductName name = product->Name;
    row->SetPurchaseCallback([self, name] {
      if (self) self->OnProductItemPurchaseClicked(name);
    });
  }
}

StoreProductItem* StoreScreenUI::GetItem(EProductName name) const {
  if (!productList) return nullptr;
  for (const auto& row : productList->Items())
    if (row && row->ProductName() == name) return row.get();
  return nullptr;
}

void StoreScreenUI::OnProductItemPurchaseClicked(EProductName name) {
  PlayerProfile* profile = The::PlayerProfile();
  if (profile == nullptr) return;
  // Input stays off until the result arrives, which keeps a second click from starting another
  // purchase meanwhile. The result callback turns it on again for success and failure alike.
  DisableWindowInput();
  engine::Ref<StoreProductItem> row = GetItem(name);
  if (row) row->PlayPurchaseClick();
  // Set before the purchase can change a balance, so that the counters are left to the count-up.
  if (currencyIndicator) currencyIndicator->SetManualUpdateModeState(true);
  if (premiumCurrencyIndicator) premiumCurrencyIndicator->SetManualUpdateModeState(true);
  // Must be read before PurchaseProduct. With 200 soft and 80 premium, a pack costing 50 premium
  // and paying 1000 soft counts soft from 200 to 1200 and premium from 80 to 30.
  const int softBefore = profile->CurrencyAmount();
  const int premiumBefore = profile->PremiumCurrencyAmount();
  engine::Ref<StoreScreenUI> self = this;
  StoreProductManager::Instance().PurchaseProduct(name, [self, row, softBefore, premiumBefore](bool succeeded) {
    if (!self) return;
    self->EnableWindowInput();
    // The profile is fetched again instead of being kept from the click. If it is gone, the old
    // balance serves as both ends, for example 200 to 200.
    const PlayerProfile* now = The::PlayerProfile();
    // The row may have gone while the purchase ran; the animation then gets a null start.
    engine::RectTransform* start = row ? row->GetComponent<engine::RectTransform>() : nullptr;
    self->SetCurrencyAnimated(start, softBefore, now != nullptr ? now->CurrencyAmount() : softBefore);
    self->SetPremiumCurrencyAnimated(start, premiumBefore, now != nullptr ? now->PremiumCurrencyAmount() : premiumBefore);
    if (succeeded && row) row->PlayPurchaseSuccess();
  });
}

void StoreScreenUI::SetCurrencyAnimated(engine::RectTransform* start, int before, int after) {
  PlayCurrencyCountUp(currencyIndicator.get(), currencyAnimator.get(), start, before, after, kPurchaseIcons);
}

void StoreScreenUI::SetPremiumCurrencyAnimated(engine::RectTransform* start, int before, int after) {
  PlayCurrencyCountUp(premiumCurrencyIndicator.get(), premiumCurrencyAnimator.get(), start, before, after, kPurchaseIcons);
}

void StoreScreenUI::Finish() {
  if (finished_ || windowParameters == nullptr || !windowParameters->onFinish) return;
  // Set before the handler runs, so a call to Finish from inside it returns at once.
  finished_ = true;
  windowParameters->onFinish();
}

}  // namespace game
