/*
 * Fills the template component registry by tying each widget type to the string name that
 * templates use for it. A second type argument names the base a widget extends, and Operation ties
 * a string to a member function so that it can be called by name. Order matters: a base is
 * registered before the types that extend it.
 */
#include "framework/ui/ui_widget_components.h"

#include "engine/render/camera.h"
#include "engine/resources/template_fields.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_particle_renderer.h"
#include "framework/ui/adaptive_canvas_scaler.h"
#include "framework/ui/animated_button.h"
#include "framework/ui/content_size_fitter_with_scale.h"
#include "framework/ui/currency_animator.h"
#include "framework/ui/currency_collect_particles_animator.h"
#include "framework/ui/graphic_state_switcher.h"
#include "framework/ui/play_haptic_on_button_click.h"
#include "framework/ui/progress_bar_widget.h"
#include "framework/ui/rect_progress_bar.h"
#include "framework/ui/safe_area.h"
#include "framework/ui/styled_text_link_click_event_sender.h"

namespace framework {

void RegisterUiWidgetComponents() {
  engine::RegisterUiComponents();  // the bases (CanvasScaler, Graphic) first
  using engine::RegisterTemplateComponent;
  RegisterTemplateComponent<PlayAnimationOnButtonClick>("PlayAnimationOnButtonClick");
  // This chain runs from PlayAnimationOnButtonClick to AnimatedButton to AnimatedButtonText, so
  // these three lines must keep their order. The operation's string is separate from the method's
  // name: renaming the method in code does not rename it for templates.
  RegisterTemplateComponent<AnimatedButton, PlayAnimationOnButtonClick>("AnimatedButton")
      .Operation("OnClickAnimationCompletedCallbeck", &AnimatedButton::OnClickAnimationCompletedCallbeck);
  RegisterTemplateComponent<AnimatedButtonText, AnimatedButton>("AnimatedButtonText");
  RegisterTemplateComponent<ProgressBarWidget>("ProgressBarWidget");
  RegisterTemplateComponent<RectProgressBar>("RectProgressBar");
  RegisterTemplateComponent<ImageInteractionStateAndSpriteSwitcher>("ImageInteractionStateAndSpriteSwitcher");
  RegisterTemplateComponent<PlayHapticOnButtonClick>("PlayHapticOnButtonClick").Operation("PlayHaptic", &PlayHapticOnButtonClick::PlayHaptic);
  RegisterTemplateComponent<StyledTextLinkClickEventSender>("StyledTextLinkClickEventSender");
  // Its base is an engine type, which is why the engine's own registration has to run first.
  RegisterTemplateComponent<AdaptiveCanvasScaler, engine::CanvasScaler>("AdaptiveCanvasScaler");
  RegisterTemplateComponent<ContentSizeFitterWithScale>("ContentSizeFitterWithScale");
  RegisterTemplateComponent<CurrencyAnimator>("CurrencyAnimator").Operation("CurrencyFinishAnimation", &CurrencyAnimator::CurrencyFinishAnimation);
  RegisterTemplateComponent<CurrencyCollectParticlesAnimator>("CurrencyCollectParticlesAnimator");
  // Both safe area widgets offer an operation called Refresh, each bound to its own type's method.
  RegisterTemplateComponent<SafeAreaFitter>("SafeAreaFitter").Operation("Refresh", &SafeAreaFitter::Refresh);
  RegisterTemplateComponent<SafeAreaCompensator>("SafeAreaCompensator").Operation("Refresh", &SafeAreaCompensator::Refresh);
  RegisterTemplateComponent<engine::UiParticleRenderer, engine::Graphic>("UiParticleRenderer");
}

}  // namespace framework
