/*
 * Ties each scene script type to the name that templates use for it, and some of its methods to
 * operation names that can be called by string. A renamed class or method still compiles with its
 * old string here, so the strings have to be kept in step with the data that uses them.
 */
#include "engine/anim/anim_components.h"
#include "engine/resources/template_fields.h"
#include "game/flow/scene/material_animations.h"
#include "game/flow/scene/scene_motion.h"
#include "game/flow/scene/start_traffic_light_animator.h"

namespace game {

void RegisterSceneScriptComponents() {
  using engine::RegisterTemplateComponent;
  engine::RegisterAnimComponents();  // the start light's animator
  RegisterTemplateComponent<StartTrafficLightObjectReferences>("StartTrafficLightObjectReferences");
  // The countdown clip calls these four by name, so they must match its events.
  RegisterTemplateComponent<StartTrafficLightAnimator>("StartTrafficLightAnimator")
      .Operation("Red1", &StartTrafficLightAnimator::Red1)
      .Operation("Red2", &StartTrafficLightAnimator::Red2)
      .Operation("Orange", &StartTrafficLightAnimator::Orange)
      .Operation("Green", &StartTrafficLightAnimator::Green);
  RegisterTemplateComponent<TileMove>("TileMove");
  RegisterTemplateComponent<UVScrollAnimation>("UVScrollAnimation");
  RegisterTemplateComponent<SimpleRotation>("SimpleRotation");
  RegisterTemplateComponent<Underwater_effect>("Underwater_effect");
  RegisterTemplateComponent<SetAnim_trigger_by_trigger_other_anim>("SetAnim_trigger_by_trigger_other_anim")
      .Operation("Action", &SetAnim_trigger_by_trigger_other_anim::Action);
}

}  // namespace game
