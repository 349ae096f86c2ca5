/*
 * Builds a fresh snapshot of touch 0 on each call, leaving the not-held default when there is no
 * touch or a UI control has claimed it.
 */
#include "game/race/input/primary_pointer.h"

#include "engine/input/input.h"
#include "engine/input/ui_touch_claims.h"

namespace game {

PrimaryPointer PrimaryPointer::Read() {
  PrimaryPointer pointer;
  if (engine::Input::touchCount() == 0) return pointer;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (engine::UiTouchClaims::IsClaimed(touch.fingerId)) return pointer;  // pressed a UI control
  // A lifting finger is still reported as a touch, so its phase has to be checked.
  pointer.held = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
  pointer.wentDown = touch.phase == engine::TouchPhase::Began;
  pointer.position = touch.position;
  return pointer;
}

}  // namespace game
