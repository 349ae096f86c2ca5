/*
 * Ties each screen class to the string name that templates use for it, after the shared window and
 * widget components have been registered.
 */
#include "game/ui/screens/screen_components.h"

#include "engine/resources/template_fields.h"
#include "game/ui/screens/battle_pass_start_screen_button.h"
#include "game/ui/screens/countdown_screen_ui.h"
#include "game/ui/screens/game_over_screen_ui.h"
#include "game/ui/screens/level_transition_window_ui.h"
#include "game/ui/screens/location_transition_screen_ui.h"
#include "game/ui/screens/not_enough_money_screen_ui.h"
#include "game/ui/screens/settings_screen_ui.h"
#include "game/ui/screens/start_screen_ui.h"
#include "game/ui/widgets/widget_components.h"
#include "game/ui/windows/window_components.h"

namespace game {

void RegisterScreenComponents() {
  using engine::RegisterTemplateComponent;
  // Calling this one function also brings in the window and widget components, which the screens
  // build on.
  RegisterWindowComponents();
  RegisterWidgetComponents();
  RegisterTemplateComponent<StartScreenUI, UIAnimatedWindowBase>("StartScreenUI");
  // The button derives straight from the plain component class, so unlike the windows it names no
  // base here.
  RegisterTemplateComponent<BattlePassStartScreenButton>("BattlePassStartScreenButton");
  RegisterTemplateComponent<SettingsScreenUI, UIAnimatedWindowBase>("SettingsScreenUI");
  RegisterTemplateComponent<CountdownScreenUI, UIAnimatedWindowBase>("CountdownScreenUI");
  RegisterTemplateComponent<GameOverScreenUI, UIAnimatedWindowBase>("GameOverScreenUI");
  // Both covers name UIAnimatedWindowBase although they derive from it through CoveringWindow.
  // That class adds no visited fields, and their own visit methods go straight to the same base.
  RegisterTemplateComponent<LevelTransitionWindowUI, UIAnimatedWindowBase>("LevelTransitionWindowUI");
  RegisterTemplateComponent<LocationTransitionScreenUI, UIAnimatedWindowBase>("LocationTransitionScreenUI");
  RegisterTemplateComponent<NotEnoughMoneyScreenUI, UIAnimatedWindowBase>("NotEnoughMoneyScreenUI");
}

}  // namespace game
