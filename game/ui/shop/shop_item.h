/*
 * Keeps a cell's ID, its display flags and its references to widgets. The owner calls Init and
 * sets PurchaseClicked after creating the cell, then fills in costs and icon through the setters.
 * The flags record the last value applied and are template fields too, so a template can choose
 * their starting values.
 */
#pragma once
// One cell of the car offer's grid: the car's icon, its soft and premium cost panels and a
// purchase button. A click reports the cell to its owner through PurchaseClicked.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/utils/callback.h"
#include "game/ui/widgets/unlock_button.h"

namespace engine {
// Declarations are enough here, since the setters only take shared pointers to these types.
struct Sprite;
struct Texture;
}  // namespace engine

namespace game {

class ShopItem : public engine::Component {
 public:
  // Holds one target, so a new assignment replaces the old one. While it is empty, clicks are
  // dropped.
  framework::Callback<void(ShopItem&)> PurchaseClicked;

  int ItemID() const { return itemID; }
  // Stores the ID only; icon, costs and preview stay as they were until their setters are called.
  void Init(int id) { itemID = id; }

  bool IsInteractable() const { return isInteractable; }
  void SetIsInteractable(bool value);
  bool CostEnabled() const { return isCostEnabled; }
  void SetCostEnabled(bool value);
  bool CostAdditionalEnabled() const { return isCostAdditionalEnabled; }
  void SetCostAdditionalEnabled(bool value);

  void SetCost(int cost);
  void SetAdditionalCost(int cost);
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetIconColor(engine::Color color);
  void SetPreview(std::shared_ptr<engine::Texture> texture);

  // Null when the template has no button, as with icon() below.
  UnlockButton* purchaseButton() const { return purchaseBtn.get(); }
  engine::Image* icon() const { return iconImg.get(); }

  // The ID and PurchaseClicked are left out because they are set at run time, not by the template.
  template <class V>
  void visit(V& v) {
    v("nativeSizeIcon", nativeSizeIcon);
    v("previewImg", previewImg);
    v("iconImg", iconImg);
    v("purchaseBtn", purchaseBtn);
    v("costTxts", costTxts);
    v("costAdditionalTxts", costAdditionalTxts);
    v("costPanelElements", costPanelElements);
    v("costAdditionalPanelElements", costAdditionalPanelElements);
    v("isInteractable", isInteractable);
    v("isCostEnabled", isCostEnabled);
    v("isCostAdditionalEnabled", isCostAdditionalEnabled);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPurchaseClicked();

  bool nativeSizeIcon = true;
  engine::Ref<engine::RawImage> previewImg;
  engine::Ref<engine::Image> iconImg;
  engine::Ref<UnlockButton> purchaseBtn;
  // Lists, because one cost can be shown on several labels: SetCost(250) writes "250" to each
  // label in costTxts.
  std::vector<engine::Ref<engine::TextLabel>> costTxts;
  std::vector<engine::Ref<engine::TextLabel>> costAdditionalTxts;
  std::vector<engine::Ref<engine::RectTransform>> costPanelElements;
  std::vector<engine::Ref<engine::RectTransform>> costAdditionalPanelElements;
  int itemID = 0;
  // Starts false, so by default a first SetIsInteractable(true) counts as a change and reaches the
  // button.
  bool isInteractable = false;
  bool isCostEnabled = true;
  bool isCostAdditionalEnabled = false;
};

}  // namespace game
