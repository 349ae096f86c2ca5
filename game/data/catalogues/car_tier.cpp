/*
 * Loads a tier's body and sums up its three upgrade lists.
 */
#include "game/data/catalogues/car_tier.h"

#include "engine/resources/resource_store.h"

namespace game {

std::shared_ptr<const engine::Template> CarTier::Prefab() const {
  return engine::ResourceStore::Current().Load<engine::Template>(kCarBodiesFolder + carAssetName);
}

// Stage 0 of each list is not an upgrade, hence the 3: lists of 5, 4 and 4 stages give 10.
int CarTier::maxUpgradeStageIndex() const {
  return static_cast<int>(HandlingUpgradeValues.size() + MaxSpeedUpgradeValues.size() +
                          AccelerationUpgradeValues.size()) -
         3;
}

// Stage 0 costs count too; premium prices do not.
int CarTier::upgradeTotalCost() const {
  int total = 0;
  for (const auto* stages : {&HandlingUpgradeValues, &MaxSpeedUpgradeValues, &AccelerationUpgradeValues})
    for (const SpecUpgradeStage& stage : *stages) total += stage.Cost;
  return total;
}

}  // namespace game
