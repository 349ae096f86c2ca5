#pragma once
// The "car_upgrades" remote text: per car, its prices and every tier's stage and prize lists.
#include <vector>

#include "game/data/catalogues/car_tier.h"

namespace game {

class CarBank;

struct CarTierParameters {
  std::vector<SpecUpgradeStage> HandlingUpgradeValues;
  std::vector<SpecUpgradeStage> MaxSpeedUpgradeValues;
  std::vector<SpecUpgradeStage> AccelerationUpgradeValues;
  std::vector<CarUpgradePrize> UpgradePrizes;

  template <class V>
  void visit(V& v) {
    v("HandlingUpgradeValues", HandlingUpgradeValues);
    v("MaxSpeedUpgradeValues", MaxSpeedUpgradeValues);
    v("AccelerationUpgradeValues", AccelerationUpgradeValues);
    v("UpgradePrizes", UpgradePrizes);
  }
};

struct CarParameters {
  int Id = 0;
  int Cost = 0;
  int PremiumCost = 0;
  std::vector<CarTierParameters> Tiers;

  template <class V>
  void visit(V& v) {
    v("Id", Id);
    v("Cost", Cost);
    v("PremiumCost", PremiumCost);
    v("Tiers", Tiers);
  }
};

struct CarUpgradeParameters {
  std::vector<CarParameters> Cars;

  void FromCarBank(const CarBank& bank);
  // Applies every entry to its car; unknown IDs and tier-count mismatches are logged.
  void ToCarBank(CarBank& bank) const;
  // True when applying would leave a car tier with an empty stage list (the upgrade rules need
  // stage 0 of every spec).
  bool WouldEmptyAStageList(const CarBank& bank) const;

  template <class V>
  void visit(V& v) {
    v("Cars", Cars);
  }
};

}  // namespace game
