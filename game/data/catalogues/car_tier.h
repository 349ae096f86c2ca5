#pragma once
// One look and upgrade table of a car: its body, icon, and the stages of its three specs.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/resources/template.h"
#include "framework/utils/enum_table.h"

namespace game {

// Stage 0 is the spec's value before any upgrade; stage k's prices buy the step from k - 1 to k.
struct SpecUpgradeStage {
  int Value = 0;
  int Cost = 0;
  int PremiumCost = 0;

  template <class V>
  void visit(V& v) {
    v("Value", Value);
    v("Cost", Cost);
    v("PremiumCost", PremiumCost);
  }
};

struct CarUpgradePrize {
  enum class PrizeType { XP = 0, Car = 1, BossFight = 2 };

  PrizeType Type = PrizeType::XP;
  int Amount = 1;
  bool LastStage = false;
  int StageIndex = 1;

  template <class V>
  void visit(V& v) {
    v("Type", Type);
    v("Amount", Amount);
    v("LastStage", LastStage);
    v("StageIndex", StageIndex);
  }
};

class CarTier {
 public:
  static constexpr const char* kCarBodiesFolder = "CarBody/";

  std::string carAssetName;
  std::string icon;  // sprite resource path
  engine::Color iconColor = engine::Color::white;
  std::vector<int> BaseMaterialIndices{1};
  std::vector<SpecUpgradeStage> HandlingUpgradeValues{SpecUpgradeStage{}};
  std::vector<SpecUpgradeStage> MaxSpeedUpgradeValues{SpecUpgradeStage{}};
  std::vector<SpecUpgradeStage> AccelerationUpgradeValues{SpecUpgradeStage{}};
  std::vector<CarUpgradePrize> UpgradePrizes;

  // The body template "CarBody/" + carAssetName, asked of the store on every read; null when missing.
  std::shared_ptr<const engine::Template> Prefab() const;
  // Stage count of the three lists together - 3.
  int maxUpgradeStageIndex() const;
  // Soft currency of every stage of the three lists.
  int upgradeTotalCost() const;

  template <class V>
  void visit(V& v) {
    v("carAssetName", carAssetName);
    v("icon", icon);
    v("iconColor", iconColor);
    v("BaseMaterialIndices", BaseMaterialIndices);
    v("HandlingUpgradeValues", HandlingUpgradeValues);
    v("MaxSpeedUpgradeValues", MaxSpeedUpgradeValues);
    v("AccelerationUpgradeValues", AccelerationUpgradeValues);
    v("UpgradePrizes", UpgradePrizes);
  }
};

}  // namespace game

template <>
struct framework::EnumTable<game::CarUpgradePrize::PrizeType> {
  using E = game::CarUpgradePrize::PrizeType;
  static constexpr EnumMember<E> members[] = {{E::XP, "XP"}, {E::Car, "Car"}, {E::BossFight, "BossFight"}};
};
