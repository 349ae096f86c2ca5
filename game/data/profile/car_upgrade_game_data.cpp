/*
 * Finds upgrade states by a linear search on carId; asking for an unknown car creates its state,
 * while resetting one does nothing.
 */
#include "game/data/profile/car_upgrade_game_data.h"

namespace game {

CarUpgradeState& CarUpgradeGameData::GetCarUpgradeState(int carID) {
  for (CarUpgradeState& state : carUpgradeStates)
    if (state.carId == carID) return state;
  // Appending may move the vector's storage, so a reference from an earlier call must not be used
  // afterwards.
  carUpgradeStates.push_back({carID, 0, 0, 0, 0});
  return carUpgradeStates.back();
}

void CarUpgradeGameData::ResetCarUpgradeState(int carID) {
  for (CarUpgradeState& state : carUpgradeStates) {
    if (state.carId != carID) continue;
    state.ResetStatsAndTier();
    return;
  }
}

}  // namespace game
