#pragma once
#include "engine/input/input_state.h"

namespace engine {

// Feeds the events that happened since the last frame into the input state, once per frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // `now` is the engine's unscaled time of the frame being polled.
  virtual void Poll(InputState& state, double now) = 0;
};

}  // namespace engine
