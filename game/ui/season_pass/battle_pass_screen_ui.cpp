/*
 * Routes a click on the optional back button to the current UI controller's start screen; without
 * a controller the click does nothing.
 */
#include "game/ui/season_pass/battle_pass_screen_ui.h"

#include "game/ui/windows/ui_controller.h"

namespace game {

void BattlePassScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (backBtn) backBtn->Clicked.Subscribe({this, &BattlePassScreenUI::OnBackClicked});
}

void BattlePassScreenUI::OnBackClicked() {
  if (UIController* controller = UIController::Current()) controller->ShowStartScreenUI();
}

}  // namespace game
