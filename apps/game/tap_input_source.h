#pragma once
// The platform's input with one scripted tap: a finger pressed at the screen's centre in a chosen
// frame and lifted in the next, so a run of a fixed number of frames (tests, screenshots) can
// press the start screen as a player would.
#include "engine/input/input_source.h"

namespace game_app {

class TapInputSource : public engine::InputSource {
 public:
  // `tapFrame` 0: no tap; the inner source must outlive this.
  TapInputSource(engine::InputSource& inner, int tapFrame) : inner_(inner), tapFrame_(tapFrame) {}

  void Poll(engine::InputState& state, double now) override;

 private:
  engine::InputSource& inner_;
  int tapFrame_;
};

}  // namespace game_app
