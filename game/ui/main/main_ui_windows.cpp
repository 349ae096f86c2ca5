/*
 * Holds the default list of window templates that BuildMainUi instantiates, in draw order. The
 * list is built on the first call and doesn't change afterwards.
 */
#include <vector>

#include "game/ui/main/main_ui.h"

namespace game {

// The two transition windows stand last so that they cover every other window, popups included. A
// window missing from this list isn't built by default.
std::span<const std::string_view> MainUiWindowTemplates() {
  // Later entries draw over earlier ones: screens first, popups after them.
  static const std::vector<std::string_view> kTemplates = {
      "UI/Windows/StartScreenUI",
      "UI/Windows/SettingsScreenUI",
      "UI/Windows/CountdownScreenUI",
      "UI/Windows/GameplayScreenUI",
      "UI/Windows/LevelCompletedUI",
      "UI/Windows/UnlockProgressScreenUI",
      "UI/Windows/UnlockChestScreenUI",
      "UI/Windows/BossLevelCompletedUI",
      "UI/Windows/BossMapScreenUI",
      "UI/Windows/BossLevelFailedUI",
      "UI/Windows/BossLevelFailedUINoReward",
      "UI/Windows/BossUnlockScreenUI",
      "UI/Windows/GarageScreenUI",
      "UI/Windows/BattlePassScreenUI",
      "UI/Windows/CarsOfferScreenUI",
      "UI/Windows/CarUnlockScreenUI",
      "UI/Windows/StoreScreenUI",
      "UI/Windows/UpgradeScreenUI",
      "UI/Windows/GameOverScreenUI",
      "UI/Windows/NotEnoughMoneyScreenUI",
      "UI/Windows/LevelTransitionWindowUI",
      "UI/Windows/LocationTransitionScreenUI",
  };
  // The span only points into the vector, so the vector must stay static; a plain local would
  // leave the caller with a dangling span.
  return kTemplates;
}

}  // namespace game
