#pragma once
#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as seen in this frame. Positions are pixels from the bottom-left corner, y up.
struct Touch {
  int fingerId = 0;       // small and stable while the finger is down; the lowest free id at Began
  Vector2 position;
  Vector2 deltaPosition;  // moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
