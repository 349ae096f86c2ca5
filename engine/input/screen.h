#pragma once
#include "engine/math/rect.h"

namespace engine {

// The screen (the window's drawable area on desktop) in pixels, as of the current frame.
class Screen {
 public:
  static int width();
  static int height();
  // The part not covered by notches and rounded corners, bottom-left origin; the full screen on desktop.
  static Rect safeArea();
  // 0 when the platform does not say.
  static float dpi();
};

}  // namespace engine
