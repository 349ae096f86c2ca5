/*
 * Ties the animator and tween component types to their template names, and exposes three tween
 * operations that an animation event can call by name.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/tween_animation_component.h"
#include "engine/resources/template_fields.h"

namespace engine {

void RegisterAnimComponents() {
  RegisterTemplateComponent<Animator>("Animator");
  RegisterTemplateComponent<TweenAnimationComponent>("TweenAnimationComponent")
      .Operation("Play", &TweenAnimationComponent::Play)
      .Operation("Pause", &TweenAnimationComponent::Pause)
      .Operation("Restart", &TweenAnimationComponent::Restart);
}

}  // namespace engine
