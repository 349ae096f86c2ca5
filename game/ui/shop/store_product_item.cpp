/*
 * Writes a store row's product data into its labels and object groups, and passes the buy button's
 * click to the callback set by the window. The list component at the end collects the rows that
 * the window then fills.
 */
#include "game/ui/shop/store_product_item.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/string_format.h"
#include "game/ui/shop/ui_lists.h"

namespace game {

void StoreProductItem::SetShown(bool shown) { gameObject().SetActive(shown); }
void StoreProductItem::SetAmount(int amount) {
  if (amountTxt) amountTxt->SetText(std::to_string(amount));
}
void StoreProductItem::SetPriceSoft(int price) {
  if (priceSoftTxt) priceSoftTxt->SetText(std::to_string(price));
}
void StoreProductItem::SetPriceHard(int price) {
  if (priceHardTxt) priceHardTxt->SetText(std::to_string(price));
}
void StoreProductItem::SetDiscountShown(bool shown) { SetAllActive(discountObjs, shown); }

// Rounding matters because the float can lie just under the intended value: 0.29f times 100 is
// about 28.999999, which gives 29 here, while a plain cast would give 28.
int StoreProductItem::DiscountPercent(float discountNormalized) {
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(static_cast<double>(discountNormalized) * 100.0));
}

void StoreProductItem::SetDiscount(float discountNormalized) {
  if (discountTxt) discountTxt->SetText(engine::Format(discountFormat, DiscountPercent(discountNormalized)));
}

// Both groups are set on each call, so a change of mode leaves nothing of the old one visible. An
// object listed in both groups ends up as the hard price call leaves it.
void StoreProductItem::SetPriceMode(EProcuctPriceType priceType) {
  SetAllActive(softPriceModeObjs, priceType == EProcuctPriceType::Soft);
  SetAllActive(hardPriceModeObjs, priceType == EProcuctPriceType::Hard);
}

void StoreProductItem::OnEnable() {
  if (purchaseBtn) purchaseBtn->Clicked.Subscribe({this, &StoreProductItem::OnPurchaseClicked});
}

void StoreProductItem::OnDisable() {
  if (purchaseBtn) purchaseBtn->Clicked.Unsubscribe({this, &StoreProductItem::OnPurchaseClicked});
}

void StoreProductItem::OnPurchaseClicked() {
  if (purchaseCallback) purchaseCallback();
}

void StoreProductList::OnCreate() {
  // Rows listed in the template win: even a single listed row turns the search off.
  if (!autoFind || !items.empty()) return;
  for (StoreProductItem* item : gameObject().GetComponentsInChildren<StoreProductItem>(true)) items.emplace_back(item);
}

}  // namespace game
