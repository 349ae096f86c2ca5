/*
 * Puts the component types that race HUD templates carry into the template registry, each under a
 * string name. The shared widget, clip property, animation and window registrations run first,
 * then the HUD's own types. A component with its own base class gives that base as the second
 * template argument.
 */
#include "game/ui/hud/hud_components.h"

#include "engine/anim/anim_components.h"
#include "engine/resources/template_fields.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_tweens.h"
#include "framework/ui/ui_widget_components.h"
#include "game/ui/hud/car_boss_hud.h"
#include "game/ui/hud/car_labels/car_hud_spawner.h"
#include "game/ui/hud/car_place_hud.h"
#include "game/ui/hud/damage_screen_ui_effect.h"
#include "game/ui/hud/gameplay_screen_ui.h"
#include "game/ui/hud/lap_indicator_ui.h"
#include "game/ui/hud/level_number_indicator.h"
#include "game/ui/hud/player_place_indicator.h"
#include "game/ui/hud/torpedo_speed_value.h"
#include "game/ui/windows/window_components.h"

namespace game {

void RegisterHudComponents() {
  using engine::RegisterTemplateComponent;
  // These four calls also run in RegisterMainUiComponents before it gets here. Repeating them lets
  // this function be called on its own, for example for a HUD without the rest of the UI.
  framework::RegisterUiWidgetComponents();
  engine::RegisterUiClipProperties();
  engine::RegisterAnimComponents();
  RegisterWindowComponents();
  RegisterTemplateComponent<GameplayScreenUI, UIAnimatedWindowBase>("GameplayScreenUI");
  RegisterTemplateComponent<LapIndicatorUI>("LapIndicatorUI");
  RegisterTemplateComponent<PlayerPlaceIndicator>("PlayerPlaceIndicator");
  RegisterTemplateComponent<LevelNumberIndicator>("LevelNumberIndicator");
  RegisterTemplateComponent<DamageScreenUIEffect>("DamageScreenUIEffect");
  RegisterTemplateComponent<TorpedoSpeedValue>("TorpedoSpeedValue");
  RegisterTemplateComponent<CarHUDSpawner>("CarHUDSpawner");
  // The base is registered ahead of the two car HUDs that name it as theirs.
  RegisterTemplateComponent<CarHUDBase>("CarHUDBase");
  RegisterTemplateComponent<CarPlaceHUD, CarHUDBase>("CarPlaceHUD");
  RegisterTemplateComponent<CarBossHUD, CarHUDBase>("CarBossHUD");
}

}  // namespace game
