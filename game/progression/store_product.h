/*
 * Describes one store product and gives its enumerations their text names. The price type selects
 * which of the two stored prices is charged, and the reward type selects the currency paid out.
 * The name tables also serve as the list of valid values when a product is checked or logged.
 */
#pragma once
// A currency pack of the store: what it pays and what it costs in game currency.
#include "framework/utils/enum_table.h"

namespace game {

enum class EProductName { SoftSmall = 0, SoftMedium = 1, SoftBig = 2, HardSmall = 3, HardMedium = 4, HardBig = 5 };
enum class EProductLocation { Hidden = 0, Store = 1 };
enum class EProductRewardType { SoftCurrency = 0, HardCurrency = 1 };
// Numbering starts at 1 so that a zero-initialised price type matches no member and the purchase
// switch falls through to its refusal.
enum class EProcuctPriceType { Soft = 1, Hard = 2 };

struct StoreProduct {
  EProductName Name = EProductName::SoftSmall;
  // Products default to being in the store, whereas a remote entry without a location hides them.
  EProductLocation Location = EProductLocation::Store;
  EProductRewardType RewardType = EProductRewardType::SoftCurrency;
  int RewardAmount = 1;
  // No member until the data sets one: a product without a price type cannot be bought.
  EProcuctPriceType PriceType{};
  // Both prices are kept whatever the price type; only the one it selects is spent.
  int PriceAmountInSoft = 10;
  int PriceAmountInHard = 10;
  float PriceDiscount = 0.0f;

  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Location", Location);
    v("RewardType", RewardType);
    v("RewardAmount", RewardAmount);
    v("PriceType", PriceType);
    v("PriceAmountInSoft", PriceAmountInSoft);
    v("PriceAmountInHard", PriceAmountInHard);
    v("PriceDiscount", PriceDiscount);
  }
};

}  // namespace game

// The specialisations stand outside namespace game because C++ allows them only in a scope that
// encloses framework. A new enumerator needs a row here too, or lookups treat it as no member.
template <>
struct framework::EnumTable<game::EProductName> {
  using E = game::EProductName;
  static constexpr EnumMember<E> members[] = {
      {E::SoftSmall, "SoftSmall"}, {E::SoftMedium, "SoftMedium"}, {E::SoftBig, "SoftBig"},
      {E::HardSmall, "HardSmall"}, {E::HardMedium, "HardMedium"}, {E::HardBig, "HardBig"},
  };
};

template <>
struct framework::EnumTable<game::EProductLocation> {
  using E = game::EProductLocation;
  static constexpr EnumMember<E> members[] = {{E::Hidden, "Hidden"}, {E::Store, "Store"}};
};

// The store refuses to sell a product whose reward type has no row here.
template <>
struct framework::EnumTable<game::EProductRewardType> {
  using E = game::EProductRewardType;
  static constexpr EnumMember<E> members[] = {{E::SoftCurrency, "SoftCurrency"}, {E::HardCurrency, "HardCurrency"}};
};

template <>
struct framework::EnumTable<game::EProcuctPriceType> {
  using E = game::EProcuctPriceType;
  static constexpr EnumMember<E> members[] = {{E::Soft, "Soft"}, {E::Hard, "Hard"}};
};
