/*
 * A click restarts the configured state from time zero; without an animator it does nothing.
 */
#include "framework/ui/play_animation_on_button_click.h"

namespace framework {

void PlayAnimationOnButtonClick::OnPointerClick(engine::PointerEventData&) {
  if (engine::Animator* animator = m_Animator.get()) animator->Play(onClickAnimationProperty.PropertyHash(), 0, 0.0f);
}

}  // namespace framework
