#pragma once
// Car upgrades: within its current tier a car raises three spec levels, each an index into the
// tier's stage list of that spec, paying the next stage's prices; with all three at their last
// stage it moves to the next tier for free, levels back at 0. Prizes along the way are tied to the
// sum of the levels. Levels and tiers are 0-based and saved in the car's CarUpgradeState, which
// asking about a car creates.
//
// A saved tier or level beyond its list (a remote text made a list shorter, or a damaged save)
// reads as the last one. An unknown car ID is logged by the catalogue and reads as tier 0, level
// 0, value 0, not upgradable; every change to it is refused.
#include <span>
#include <vector>

#include "game/data/catalogues/car_tier.h"
#include "game/data/types/spec.h"

namespace game {

class UpgradeCarHelper {
 public:
  UpgradeCarHelper() = delete;

  // The price of an upgrade past the last stage: more than any balance.
  static constexpr int kNoUpgradeCost = 2147483647;

  // The prize appended at the last tier while locked shop cars remain.
  static const CarUpgradePrize& CarUpgradePrizeDefault();

  static int GetCarTierLevelCurrent(int carId);
  static int GetCarTierLevelMax(int carId);
  static bool IsCarTierMax(int carId);
  static int GetCarTierLevelNext(int carId);

  // A value that is no Spec member throws std::out_of_range("spec").
  static int GetSpecLevelCurrent(int carId, Spec spec);
  static const std::vector<SpecUpgradeStage>& GetAllUpgradeStagesCurrent(int carId, Spec spec);
  static const std::vector<SpecUpgradeStage>& GetAllUpgradeStagesMax(int carId, Spec spec);
  static int GetSpecLevelMax(int carId, Spec spec);
  static bool IsSpecMax(int carId, Spec spec);
  static bool IsAllSpecMax(int carId);
  static int GetSpecLevelNext(int carId, Spec spec);
  static std::span<const Spec> GetAllSpecs();
  static int GetAllSpecLevelSumCurrent(int carId);
  static int GetAllSpecLevelSumMax(int carId);

  static int GetSpecValueCurrent(int carId, Spec spec);
  static int GetSpecValueNext(int carId, Spec spec);
  static int GetSpecValueMax(int carId, Spec spec);
  static int GetSpecValueMaxForAll(Spec spec);
  // The next stage's prices; kNoUpgradeCost at the last stage.
  static int GetSpecUpgradeCost(int carId, Spec spec);
  static int GetMinSpecUpgradeCost(int carId);
  static int GetSpecUpgradePremiumCost(int carId, Spec spec);

  static bool IsCarUpgradable(int carId);  // more than one tier
  static bool IsCarFullUpgraded(int carId);

  // Pays the next stage (a price of 0 or less spends nothing), raises the level, saves, raises
  // CarSpecUpgraded. False, nothing spent, at the last stage or on a short balance.
  static bool TryUpgradeSpec(int carId, Spec spec);
  // With every spec at its last stage and a tier above: next tier, levels 0, saved,
  // CarTierLevelUpgraded.
  static bool TryUpgradeTier(int carId);
  // Stores the level; the caller saves.
  static void SetSpecLevelCurrent(int carId, Spec spec, int level);

  // The Car prizes of the current tier (experience and boss prizes are never offered), with the
  // default car prize at the last tier; `excludeBelowCurrentLevelSum` drops those already passed.
  static std::vector<CarUpgradePrize> GetUpgradePrizesCurrent(int carId, bool excludeBelowCurrentLevelSum);
  // The first prize whose target level sum (the tier's maximum for a last-stage prize) is exactly
  // the current sum. Claiming changes nothing saved: the caller opens the car offer.
  static bool CanClaimUpgradePrize(int carId, CarUpgradePrize& prize);
  static bool TryClaimUpgradePrize(int carId, CarUpgradePrize& prize);

  // The first owned car, in catalogue order, that has tiers left to upgrade; -1 when none.
  static bool AnyUpgradableCar(int& carID);
  // The selected car when it can still be upgraded, otherwise AnyUpgradableCar.
  static bool TrySelectCarForUpgrade(int& carID);
};

}  // namespace game
