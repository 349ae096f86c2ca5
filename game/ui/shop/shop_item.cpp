/*
 * Applies the owner's values to a cell's widgets and passes button clicks on. Single widgets are
 * tested before use, so a template may leave them out.
 */
#include "game/ui/shop/shop_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/ui/shop/ui_lists.h"

namespace game {

void ShopItem::SetIsInteractable(bool value) {
  // The button is touched only when the value changes.
  if (value == isInteractable) return;
  isInteractable = value;
  if (purchaseBtn) purchaseBtn->SetInteractable(value);
}

// Unlike SetIsInteractable this has no early return, so the panels are brought in line even when
// the flag already holds the value.
void ShopItem::SetCostEnabled(bool value) {
  isCostEnabled = value;
  SetAllActive(costPanelElements, value);
}

void ShopItem::SetCostAdditionalEnabled(bool value) {
  isCostAdditionalEnabled = value;
  SetAllActive(costAdditionalPanelElements, value);
}

void ShopItem::SetCost(int cost) { SetAllTexts(costTxts, std::to_string(cost)); }
void ShopItem::SetAdditionalCost(int cost) { SetAllTexts(costAdditionalTxts, std::to_string(cost)); }

void ShopItem::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (!iconImg) return;
  iconImg->SetSprite(std::move(sprite));
  // Comes after SetSprite because the native size is that of the new sprite.
  if (nativeSizeIcon) iconImg->SetNativeSize();
}

void ShopItem::SetIconColor(engine::Color color) {
  if (iconImg) iconImg->SetColor(color);
}

void ShopItem::SetPreview(std::shared_ptr<engine::Texture> texture) {
  if (previewImg) previewImg->SetTexture(std::move(texture));
}

void ShopItem::OnEnable() {
  if (purchaseBtn) purchaseBtn->Clicked.Subscribe({this, &ShopItem::OnPurchaseClicked});
}

void ShopItem::OnDisable() {
  // Removes the same object and method pair that OnEnable added, so turning a cell off and on
  // again leaves one subscription, not two.
  if (purchaseBtn) purchaseBtn->Clicked.Unsubscribe({this, &ShopItem::OnPurchaseClicked});
}

void ShopItem::OnPurchaseClicked() {
  if (PurchaseClicked) PurchaseClicked(*this);
}

}  // namespace game
