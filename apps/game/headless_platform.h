#pragma once
#include "apps/game/platform.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"

namespace game_app {

// No window, no GPU: the frame loop runs with scripted (here: no) input on the default screen.
class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform() : input_(source_) {}
  double Now() const override;
  bool quitRequested() const override { return false; }
  bool presentsPaced() const override { return false; }

 private:
  engine::ScriptedInputSource source_;
  engine::InputSystem input_;
};

}  // namespace game_app
