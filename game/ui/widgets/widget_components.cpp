/*
 * Ties the widget classes to the names under which templates refer to them. The framework's
 * widgets are registered first, then the game's, each under a string equal to its class name. A
 * second type argument names a base class, as AnimatedButton is for SelectableButton, UnlockButton
 * and RewardedButton. An attached operation lets an animation event call a method by name.
 */
#include "game/ui/widgets/widget_components.h"

#include "engine/resources/template_fields.h"
#include "framework/ui/ui_widget_components.h"
#include "game/ui/widgets/animated_button_with_sound.h"
#include "game/ui/widgets/base_alert_marker_ui.h"
#include "game/ui/widgets/boss_unlock_progress_bar.h"
#include "game/ui/widgets/car_spec_value_panel.h"
#include "game/ui/widgets/formatted_label.h"
#include "game/ui/widgets/on_pointer_down_event_resender.h"
#include "game/ui/widgets/player_currency_indicator.h"
#include "game/ui/widgets/progress_stick_bar.h"
#include "game/ui/widgets/rewarded_button.h"
#include "game/ui/widgets/scale_by_resolution.h"
#include "game/ui/widgets/selectable_button.h"
#include "game/ui/widgets/switch_buttons_group.h"
#include "game/ui/widgets/toggle_animated.h"
#include "game/ui/widgets/unlock_button.h"

namespace game {

void RegisterWidgetComponents() {
  using engine::RegisterTemplateComponent;
  using framework::AnimatedButton;
  // AnimatedButton is named below only as a base and is not registered in this function; keep this
  // call ahead of the types built on it.
  framework::RegisterUiWidgetComponents();
  RegisterTemplateComponent<PlayerCurrencyIndicator>("PlayerCurrencyIndicator");
  RegisterTemplateComponent<PlayerPremiumCurrencyIndicator, PlayerCurrencyIndicator>("PlayerPremiumCurrencyIndicator");
  RegisterTemplateComponent<PlayerExperienceIndicator, PlayerCurrencyIndicator>("PlayerExperienceIndicator");
  RegisterTemplateComponent<AnimatedButtonWithSound, AnimatedButton>("AnimatedButtonWithSound");
  // The name is a plain string, so renaming the class leaves it as it is; changing the string
  // would cut off templates that still carry the old one.
  RegisterTemplateComponent<SelectableButton, AnimatedButton>("SelectableButton");
  RegisterTemplateComponent<SwitchButtonsGroup>("SwitchButtonsGroup");
  RegisterTemplateComponent<ToggleAnimated>("ToggleAnimated");
  RegisterTemplateComponent<UnlockButton, AnimatedButton>("UnlockButton");
  RegisterTemplateComponent<RewardedButton, AnimatedButton>("RewardedButton");
  RegisterTemplateComponent<OnPointerDownEventResender>("OnPointerDownEventResender");
  RegisterTemplateComponent<ProgressStickItem>("ProgressStickItem");
  RegisterTemplateComponent<ProgressStickBar>("ProgressStickBar");
  RegisterTemplateComponent<BossUnlockProgressBar>("BossUnlockProgressBar");
  RegisterTemplateComponent<FormattedLabel>("FormattedLabel");
  RegisterTemplateComponent<ScaleByResolution>("ScaleByResolution");
  RegisterTemplateComponent<CarSpecValuePanel>("CarSpecValuePanel");
  // Its hiding animation's end event switches the marker off.
  RegisterTemplateComponent<BaseAlertMarkerUI>("BaseAlertMarkerUI")
      .Operation("AlertMarketHidingAnimationCallback", &BaseAlertMarkerUI::AlertMarketHidingAnimationCallback);
}

}  // namespace game
