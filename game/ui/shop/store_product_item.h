#pragma once
// One row of the store, bound to one product by name: what it pays, its price in soft or premium
// currency, and its discount badge.
#include <string>
#include <vector>

#include "engine/resources/action_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "framework/utils/callback.h"
#include "game/progression/store_product.h"

namespace game {

class StoreProductItem : public engine::Component {
 public:
  EProductName ProductName() const { return productName; }
  void SetProductName(EProductName name) { productName = name; }

  void SetShown(bool shown);
  void SetAmount(int amount);
  void SetPriceSoft(int price);
  void SetPriceHard(int price);
  void SetDiscountShown(bool shown);
  // The badge text: discountFormat filled with the discount in whole percent, halves to even
  // (0.25 gives "-25%", 0.125 "-12%").
  void SetDiscount(float discountNormalized);
  void SetPriceMode(EProcuctPriceType priceType);
  void SetPurchaseCallback(framework::Callback<void()> callback) { purchaseCallback = std::move(callback); }
  void PlayPurchaseClick() const { onPuchaseClick.Invoke(); }
  void PlayPurchaseSuccess() const { onPuchaseSuccess.Invoke(); }

  static int DiscountPercent(float discountNormalized);

  template <class V>
  void visit(V& v) {
    v("productName", productName);
    v("purchaseBtn", purchaseBtn);
    v("amountTxt", amountTxt);
    v("discountTxt", discountTxt);
    v("priceSoftTxt", priceSoftTxt);
    v("priceHardTxt", priceHardTxt);
    v("discountFormat", discountFormat);
    v("discountObjs", discountObjs);
    v("softPriceModeObjs", softPriceModeObjs);
    v("hardPriceModeObjs", hardPriceModeObjs);
    v("onPuchaseClick", onPuchaseClick);
    v("onPuchaseSuccess", onPuchaseSuccess);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPurchaseClicked();

  EProductName productName = EProductName::SoftSmall;
  engine::Ref<framework::AnimatedButton> purchaseBtn;
  engine::Ref<engine::TextLabel> amountTxt;
  engine::Ref<engine::TextLabel> discountTxt;
  engine::Ref<engine::TextLabel> priceSoftTxt;
  engine::Ref<engine::TextLabel> priceHardTxt;
  std::string discountFormat = "-{0}%";
  std::vector<engine::Ref<engine::RectTransform>> discountObjs;
  std::vector<engine::Ref<engine::RectTransform>> softPriceModeObjs;
  std::vector<engine::Ref<engine::RectTransform>> hardPriceModeObjs;
  engine::ActionList onPuchaseClick;
  engine::ActionList onPuchaseSuccess;
  framework::Callback<void()> purchaseCallback;
};

// The store's rows; with autoFind (and no rows listed) every row below it, in hierarchy order.
class StoreProductList : public engine::Component {
 public:
  const std::vector<engine::Ref<StoreProductItem>>& Items() const { return items; }

  template <class V>
  void visit(V& v) {
    v("autoFind", autoFind);
    v("items", items);
  }

 protected:
  void OnCreate() override;

 private:
  bool autoFind = true;
  std::vector<engine::Ref<StoreProductItem>> items;
};

}  // namespace game
