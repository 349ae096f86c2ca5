/*
 * Turns a pointer click into an animation, an overridable hook and an event, in that order, and
 * raises a second event when the animation reports its end. The text variant passes reads and
 * writes on to its label.
 */
#include "framework/ui/animated_button.h"

#include "engine/ui/text_label.h"

namespace framework {

void AnimatedButton::OnPointerClick(engine::PointerEventData& data) {
  if (!interactable) return;
  PlayAnimationOnButtonClick::OnPointerClick(data);
  OnClick();
  Clicked.Invoke();
}

void AnimatedButton::OnClickAnimationCompletedCallbeck() { ClickAnimationCompleted.Invoke(); }

void AnimatedButton::ClearAllEventsSubscriptions() {
  Clicked = {};
  ClickAnimationCompleted = {};
}

void AnimatedButton::PlayCustomAnimation(int animationStateID) {
  // A button without an animator ignores the request.
  if (engine::Animator* animator = m_Animator.get()) animator->Play(animationStateID);
}

const std::string& AnimatedButtonText::Text() const { return textField.Checked().text(); }

void AnimatedButtonText::SetText(std::string text) { textField.Checked().SetText(std::move(text)); }

}  // namespace framework
