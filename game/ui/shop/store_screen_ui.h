#pragma once
// The store popup: rows of currency packs priced in soft or premium currency. Input is off from a
// purchase click until its result; then the counters count from the balances before to the
// balances now, icons flying from the row to the counter that gained.
#include <memory>

#include "framework/ui/animated_button.h"
#include "framework/ui/currency_animator.h"
#include "game/progression/store_product.h"
#include "game/ui/shop/store_product_item.h"
#include "game/ui/store_screen_ui_parameters.h"
#include "game/ui/widgets/player_currency_indicator.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace engine {
class RectTransform;
}

namespace game {

class StoreScreenUI : public UIAnimatedWindowBase {
 public:
  static constexpr int kPurchaseIcons = 10;

  void InitInternal() override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;

  void FillProducts();
  void OnProductItemPurchaseClicked(EProductName name);
  // The first row of that product; null when none.
  StoreProductItem* GetItem(EProductName name) const;
  void SetCurrencyAnimated(engine::RectTransform* start, int before, int after);
  void SetPremiumCurrencyAnimated(engine::RectTransform* start, int before, int after);

  StoreProductList* ProductList() const { return productList.get(); }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("backButton", backButton);
    v("productList", productList);
    v("currencyIndicator", currencyIndicator);
    v("premiumCurrencyIndicator", premiumCurrencyIndicator);
    v("currencyAnimator", currencyAnimator);
    v("premiumCurrencyAnimator", premiumCurrencyAnimator);
  }

 private:
  void Finish();

  engine::Ref<framework::AnimatedButton> backButton;
  engine::Ref<StoreProductList> productList;
  engine::Ref<PlayerCurrencyIndicator> currencyIndicator;
  engine::Ref<PlayerPremiumCurrencyIndicator> premiumCurrencyIndicator;
  engine::Ref<framework::CurrencyAnimator> currencyAnimator;
  engine::Ref<framework::CurrencyAnimator> premiumCurrencyAnimator;
  std::shared_ptr<StoreScreenUIParameters> windowParameters;
  bool finished_ = false;
};

}  // namespace game
