/*
 * Reduces the car catalogue to the ids, premium flags and stage counts that the profile patch
 * works with.
 */
#include "game/data/profile/data_version_patch.h"

#include "game/data/the.h"

namespace game {

std::vector<DataVersionPatch::Car> DataVersionPatch::CarsFromCatalogue() {
  std::vector<Car> cars;
  // The qualifier is needed: inside this member, plain Car means the nested struct.
  for (const game::Car& car : The::CarsBank().ItemsT()) {
    Car& entry = cars.emplace_back(Car{car.ID(), car.premium, {}});
    // PatchFrom0To300 reads the three counts by index, so their order here must not change.
    for (const CarTier& tier : car.Tiers())
      entry.tierStageCounts.push_back({static_cast<int>(tier.HandlingUpgradeValues.size()),
                                       static_cast<int>(tier.MaxSpeedUpgradeValues.size()),
                                       static_cast<int>(tier.AccelerationUpgradeValues.size())});
  }
  return cars;
}

}  // namespace game
