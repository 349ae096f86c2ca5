#pragma once
// The first finger (or the mouse) as seen in this frame; nothing while that finger presses a UI
// control.
#include "engine/math/vector2.h"

namespace game {

struct PrimaryPointer {
  bool held = false;      // on the screen this frame
  bool wentDown = false;  // touched down this frame
  engine::Vector2 position;  // screen pixels, bottom-left origin

  static PrimaryPointer Read();
};

}  // namespace game
