/*
 * Gives each window the name under which UIController finds it, so a string here has to equal the
 * window's registered component name. The returned views point at string literals and stay valid
 * for the whole run.
 */
#include "game/ui/window_controller.h"

namespace game {

std::string_view WindowName(EWindow window) {
  switch (window) {
    case EWindow::StartScreenUI: return "StartScreenUI";
    case EWindow::CountdownScreenUI: return "CountdownScreenUI";
    case EWindow::GameplayScreenUI: return "GameplayScreenUI";
    case EWindow::LevelCompletedUI: return "LevelCompletedUI";
    case EWindow::UnlockProgressScreenUI: return "UnlockProgressScreenUI";
    case EWindow::UnlockChestScreenUI: return "UnlockChestScreenUI";
    case EWindow::UpgradeScreenUI: return "UpgradeScreenUI";
    case EWindow::CarsOfferScreenUI: return "CarsOfferScreenUI";
    case EWindow::BossLevelCompletedUI: return "BossLevelCompletedUI";
    case EWindow::BossMapScreenUI: return "BossMapScreenUI";
    case EWindow::BossLevelFailedUI: return "BossLevelFailedUI";
    case EWindow::BossLevelFailedUINoReward: return "BossLevelFailedUINoReward";
    case EWindow::BossUnlockScreenUI: return "BossUnlockScreenUI";
    case EWindow::LevelTransitionWindowUI: return "LevelTransitionWindowUI";
    case EWindow::GameOverScreenUI: return "GameOverScreenUI";
  }
  // Reached by a value with no case above, such as an integer cast to EWindow; with no default
  // label, a compiler can warn when a new window lacks its case.
  return "";
}

}  // namespace game
