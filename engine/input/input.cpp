/*
 * Passes each query on to the InputState that InputSystem currently holds, so the answers change
 * only when that state does. Nothing is stored here, and only GetTouch checks its argument before
 * passing it on.
 */
#include "engine/input/input.h"

#include <stdexcept>

#include "engine/core/string_format.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {
const InputState& State() { return InputSystem::CurrentState(); }
}  // namespace

int Input::touchCount() { return State().touchCount(); }

Touch Input::GetTouch(int index) {
  const InputState& state = State();
  // The check and the read use the same state reference. With two touches, indices 0 and 1 are
  // valid; -1 and 2 throw.
  if (index < 0 || index >= state.touchCount())
    throw std::out_of_range(Format("Touch index {0} is out of range: {1} touches.", index, state.touchCount()));
  return state.touch(index);
}

bool Input::GetMouseButtonDown(int button) { return State().mouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return State().mouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return State().mouseButtonUp(button); }
Vector2 Input::mousePosition() { return State().mousePosition(); }
bool Input::GetKeyDown(KeyCode key) { return State().keyDown(key); }
bool Input::GetKey(KeyCode key) { return State().key(key); }
bool Input::GetKeyUp(KeyCode key) { return State().keyUp(key); }
bool Input::backKeyDown() { return State().backKeyDown(); }

}  // namespace engine
