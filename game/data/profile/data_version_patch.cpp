/*
 * Exchanges owned premium cars for common ones when a profile's version is below the actual one.
 * One pass over the catalogue takes the premium cars away and lists the common cars not yet owned.
 * A second pass hands those out in catalogue order, one for each removed car while any remain.
 * Tier and levels move along, cut to the stages the new car has.
 */
#include "game/data/profile/data_version_patch.h"

#include <algorithm>

#include "game/data/profile/player_profile.h"

namespace game {

void DataVersionPatch::Patch(PlayerProfile& profile, const std::vector<Car>& cars) {
  const int oldVersion = profile.savedDataVersion;
  PlayerProfile::Log("<b>Patching saved data {0} => {1}</b>", oldVersion, PlayerProfile::kActualDataVersion);
  if (oldVersion < PlayerProfile::kActualDataVersion) PatchFrom0To300(profile, cars);
  profile.savedDataVersion = PlayerProfile::kActualDataVersion;
}

void DataVersionPatch::PatchFrom0To300(PlayerProfile& profile, const std::vector<Car>& cars) {
  UnlockedItemData& owned = profile.carDatas;
  CarUpgradeGameData& upgrades = profile.carUpgradeData;
  std::vector<CarUpgradeState> removed;
  std::vector<const Car*> candidates;
  for (const Car& car : cars) {
    const bool isOwned = owned.IsReceived(car.id);
    if (car.premium && isOwned) {
      owned.RemoveItem(car.id);
      CarUpgradeState& state = upgrades.GetCarUpgradeState(car.id);
      // Copied before the reset below, which would otherwise wipe the levels to be carried over.
      removed.push_back(state.Copy());
      state.ResetStatsAndTier();
    } else if (!car.premium && !isOwned) {
      candidates.push_back(&car);
    }
  }
  // Starts only after the whole catalogue is read, since a common car may be listed behind the
  // premium one it replaces.
  for (const CarUpgradeState& old : removed) {
    if (candidates.empty()) return;
    const Car& given = *candidates.front();
    owned.Receive(given.id);
    CarUpgradeState& state = upgrades.GetCarUpgradeState(given.id);
    if (!given.tierStageCounts.empty()) {
      // Indices are 0-based, hence the - 1. An old tier 3 on a car with 2 tiers becomes 1; with
      // counts {5, 4, 6} there, levels 6, 2 and 5 become 4, 2 and 5.
      state.carTier = std::min(old.carTier, static_cast<int>(given.tierStageCounts.size()) - 1);
      const std::array<int, 3>& counts = given.tierStageCounts[static_cast<size_t>(std::max(0, state.carTier))];
      state.weightLevel = std::min(old.weightLevel, counts[0] - 1);
      state.maxSpeedLevel = std::min(old.maxSpeedLevel, counts[1] - 1);
      state.accelerationLevel = std::min(old.accelerationLevel, counts[2] - 1);
    }
    if (candidates.size() == 1) return;
    candidates.erase(candidates.begin());
  }
}

}  // namespace game
