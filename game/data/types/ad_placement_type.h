#pragma once
// The rewarded-advert offers the game makes; each maps to a placement name of the publisher SDK.
#include "framework/utils/enum_table.h"

namespace game {

enum class EAdPlacementType {
  Shop = 0,
  CurrencyIncrease = 1,
  ClaimReward = 2,
  Chests = 3,
  CarUpgradeScreen = 4,
  CarsOfferScreen = 5,
  BossSkip = 6,
  BossRewardIncrease = 7,
  StartBossByReward = 8,
};

}  // namespace game

template <>
struct framework::EnumTable<game::EAdPlacementType> {
  using E = game::EAdPlacementType;
  static constexpr EnumMember<E> members[] = {
      {E::Shop, "Shop"},
      {E::CurrencyIncrease, "CurrencyIncrease"},
      {E::ClaimReward, "ClaimReward"},
      {E::Chests, "Chests"},
      {E::CarUpgradeScreen, "CarUpgradeScreen"},
      {E::CarsOfferScreen, "CarsOfferScreen"},
      {E::BossSkip, "BossSkip"},
      {E::BossRewardIncrease, "BossRewardIncrease"},
      {E::StartBossByReward, "StartBossByReward"},
  };
};
