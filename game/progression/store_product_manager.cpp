/*
 * Sells currency packs: it finds the product by name, spends its price through the profile, then
 * pays the reward and reports the outcome. Products are read from StoreParameters on each call, so
 * remotely changed prices and amounts apply without any copying here. Payment comes before
 * delivery, and a refused payment delivers nothing.
 */
#include "game/progression/store_product_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/store_parameters.h"

namespace game {

namespace {

// RecieveProductReward silently does nothing for a reward type outside its two cases, so such a
// product has to be caught before payment.
bool PaysSomething(const StoreProduct& product) {
  return product.RewardAmount > 0 && framework::FindEnumMember(product.RewardType) != nullptr;
}

}  // namespace

const std::vector<StoreProduct>& StoreProductManager::Products() const {
  return StoreParameters::Instance().Products();
}

const StoreProduct* StoreProductManager::GetProduct(EProductName name) const {
  const std::vector<StoreProduct>& products = Products();
  const auto it = std::find_if(products.begin(), products.end(),
                               [name](const StoreProduct& product) { return product.Name == name; });
  // The pointer leads into the product list itself, so it must not be kept across a change to that
  // list.
  return it != products.end() ? &*it : nullptr;
}

void StoreProductManager::PurchaseProduct(EProductName name,
                                          const framework::Callback<void(bool)>& onPurchaseResult) const {
  const StoreProduct* product = GetProduct(name);
  if (product == nullptr)
    engine::Log::Error(engine::Format("{0} No product with name: {1}", kLogHeader, framework::EnumMemberName(name)));
  // The null test comes first, so an unknown name skips the payment and ends as an ordinary
  // failure.
  const bool paid = product != nullptr && PurchaseProductForInGameMoney(*product);
  if (paid) RecieveProductReward(*product);
  // The caller hears last, when the reward is already in the profile, and hears of failures as
  // well.
  if (onPurchaseResult) onPurchaseResult(paid);
}

bool StoreProductManager::PurchaseProductForInGameMoney(const StoreProduct& product) const {
  // Paying for a pack that delivers nothing would take the player's currency for nothing.
  if (!PaysSomething(product)) {
    engine::Log::Error(engine::Format("{0} Product {1} pays nothing (reward {2}); not sold", kLogHeader,
                                      framework::EnumMemberName(product.Name), product.RewardAmount));
    return false;
  }
  PlayerProfile& profile = *The::PlayerProfile();
  // There is no default case: a price type that is no member leaves the switch and reaches the
  // error below. The profile checks the balance and returns false when it refuses.
  switch (product.PriceType) {
    case EProcuctPriceType::Hard:
      return profile.SpendPremiumCurrency(product.PriceAmountInHard, EPremiumCurrencyOutcomeSource::StorePurchase);
    case EProcuctPriceType::Soft:
      return profile.SpendCurrency(product.PriceAmountInSoft, ECurrencyOutcomeSource::StorePurchase);
  }
  engine::Log::Error(engine::Format("{0} Product {1} has no price type; not sold", kLogHeader,
                                    framework::EnumMemberName(product.Name)));
  return false;
}

// Takes no payment and checks none, so call it only once PurchaseProductForInGameMoney has
// returned true.
void StoreProductManager::RecieveProductReward(const StoreProduct& product) const {
  PlayerProfile& profile = *The::PlayerProfile();
  switch (product.RewardType) {
    case EProductRewardType::SoftCurrency:
      profile.AddCurrency(product.RewardAmount, ECurrencyIncomeSource::IAP);
      return;
    case EProductRewardType::HardCurrency:
      profile.AddPremiumCurrency(product.RewardAmount, EPremiumCurrencyIncomeSource::IAP);
      return;
  }
}

}  // namespace game
