/*
 * Whether the button shows depends on a parameter read once at creation and on a window lookup
 * repeated at each enable. The click looks the window up again rather than keeping a pointer from
 * OnEnable.
 */
#include "game/ui/screens/battle_pass_start_screen_button.h"

#include "engine/core/game_object.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "game/ui/windows/ui_controller.h"

namespace game {
namespace {

// Null when there is no current controller, so OnEnable can treat that case like a missing window
// and hide the button.
UIWindowBase* BattlePassWindow() {
  const UIController* controller = UIController::Current();
  return controller != nullptr ? controller->GetWindow(BattlePassStartScreenButton::kBattlePassWindow) : nullptr;
}

}  // namespace

void BattlePassStartScreenButton::OnCreate() {
  // Kept for the component's life: a later change of the parameter does not reach this button.
  enabledByParameters_ = RewardsAndProgressionGameParameters::InstanceData().isBattlepassEnabled;
  if (battlePassButton) battlePassButton->Clicked.Subscribe({this, &BattlePassStartScreenButton::OnBattlePassButtonClicked});
}

// Checked each time the start screen shows it: the window may have been added since.
void BattlePassStartScreenButton::OnEnable() {
  if (battlePassButton) battlePassButton->gameObject().SetActive(enabledByParameters_ && BattlePassWindow() != nullptr);
}

void BattlePassStartScreenButton::OnDestroy() {
  if (battlePassButton) battlePassButton->Clicked.Unsubscribe({this, &BattlePassStartScreenButton::OnBattlePassButtonClicked});
}

void BattlePassStartScreenButton::OnBattlePassButtonClicked() {
  UIController* controller = UIController::Current();
  if (controller != nullptr) controller->ChangeScreenUITo(BattlePassWindow(), nullptr, false);
}

}  // namespace game
