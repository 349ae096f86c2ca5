#pragma once
// How many opponents a level gets; the developer menu can switch them off for good (saved).
namespace game {

class LevelConfig;

class BotsNumberOnLevelCalculationUtility {
 public:
  static constexpr const char* BotsDisableFlagPrefsKey = "BotsNumberOnLevelCalculationUtility.IsBotsDisabled";

  BotsNumberOnLevelCalculationUtility() = delete;

  // Only a saved 1 disables.
  static bool IsBotsDisabled();
  static void SetIsBotsDisabled(bool disabled);
  // 0 when disabled, else the level's override when active, else the global opponent count.
  static int GetBotsNumberOnLevel(const LevelConfig& levelConfig);
};

}  // namespace game
