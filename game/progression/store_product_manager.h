#pragma once
// Buys store products for game currency: the price is spent and the reward paid through the
// profile, which announces both. Everything happens at once, on the caller's frame.
#include <vector>

#include "framework/pools/singletone.h"
#include "framework/utils/callback.h"
#include "game/progression/store_product.h"

namespace game {

class StoreProductManager : public framework::Singletone<StoreProductManager> {
 public:
  static constexpr const char* kLogHeader = "<color=green>[IAP]</color>";

  const std::vector<StoreProduct>& Products() const;
  // The first product of that name; null when there is none.
  const StoreProduct* GetProduct(EProductName name) const;
  // Pays for and delivers the product, then reports whether it was paid (`onPurchaseResult` may
  // be null). An unknown name is logged and reported as false.
  void PurchaseProduct(EProductName name, const framework::Callback<void(bool)>& onPurchaseResult) const;
  // Spends the price. Refused, nothing spent, on a short balance, a price of 0 or less, or a
  // product that would pay nothing.
  bool PurchaseProductForInGameMoney(const StoreProduct& product) const;
  void RecieveProductReward(const StoreProduct& product) const;

 private:
  friend class framework::Singletone<StoreProductManager>;
  StoreProductManager() = default;
};

}  // namespace game
