#pragma once
// Owns the input state and polls one source in the engine's input phase, so that every part of a frame
// reads the same snapshot. While it lives it is what Input and Screen read; without one they read an
// idle state with the default 540x960 screen.
#include "engine/core/engine.h"
#include "engine/input/input_source.h"
#include "engine/input/input_state.h"

namespace engine {

class InputSystem {
 public:
  // Hooks into the current engine; the source must outlive this.
  explicit InputSystem(InputSource& source);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  const InputState& state() const { return state_; }
  // What Input and Screen read now.
  static const InputState& CurrentState();

 private:
  void Poll();

  Engine& engine_;
  InputSource& source_;
  InputState state_;
  Engine::HookToken hook_;
  InputSystem* previous_;
};

}  // namespace engine
