/*
 * Picks the opponent count from a saved switch, the level's own override and the global
 * parameters, in that order.
 */
#include "game/flow/level/bots_number_on_level_calculation_utility.h"

#include "engine/storage/key_value_store.h"
#include "game/data/the.h"

namespace game {

bool BotsNumberOnLevelCalculationUtility::IsBotsDisabled() {
  // A key never saved reads as 0, so bots are on by default.
  return engine::KeyValueStore::Shared().GetInt(BotsDisableFlagPrefsKey, 0) == 1;
}

void BotsNumberOnLevelCalculationUtility::SetIsBotsDisabled(bool disabled) {
  engine::KeyValueStore::Shared().SetInt(BotsDisableFlagPrefsKey, disabled ? 1 : 0);
}

int BotsNumberOnLevelCalculationUtility::GetBotsNumberOnLevel(const LevelConfig& levelConfig) {
  if (IsBotsDisabled()) return 0;
  // The flag decides, not the value, so an active override of 0 gives a race without opponents.
  if (levelConfig.botsNumberOverride.isActive) return levelConfig.botsNumberOverride.value;
  return The::GlobalGameParameters().OpponentCarsNumber();
}

}  // namespace game
