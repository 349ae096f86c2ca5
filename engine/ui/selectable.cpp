/*
 * Derives a control's state from its own switch, the canvas groups above it and the pressed flag,
 * and keeps the target graphic's tint in step. Pointer events only change the flag; LateUpdate
 * turns it into a colour, with disabled winning over pressed.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Resolve(transform()).interactable; }

void Selectable::OnCreate() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  pressed_ = false;
  // Clears the state tint, so a disabled component does not leave its graphic dimmed.
  if (Graphic* target = targetGraphic_.get()) target->SetTransitionTint(Color::white);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::LateUpdate() {
  Graphic* target = targetGraphic_.get();
  if (target == nullptr) return;
  const Color tint = !IsInteractable() ? colors_.disabledColor : pressed_ ? colors_.pressedColor : colors_.normalColor;
  if (!(target->transitionTint() == tint)) target->SetTransitionTint(tint);
}

}  // namespace engine
