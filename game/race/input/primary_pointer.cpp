#include "game/race/input/primary_pointer.h"

#include "engine/input/input.h"

namespace game {

PrimaryPointer PrimaryPointer::Read() {
  PrimaryPointer pointer;
  if (engine::Input::touchCount() == 0) return pointer;
  const engine::Touch touch = engine::Input::GetTouch(0);
  pointer.held = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
  pointer.wentDown = touch.phase == engine::TouchPhase::Began;
  pointer.position = touch.position;
  return pointer;
}

}  // namespace game
