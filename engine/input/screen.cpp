/*
 * Each getter forwards to the input state that is current at the call, so nothing is cached here.
 */
#include "engine/input/screen.h"

#include "engine/input/input_system.h"

namespace engine {

int Screen::width() { return InputSystem::CurrentState().width(); }
int Screen::height() { return InputSystem::CurrentState().height(); }
Rect Screen::safeArea() { return InputSystem::CurrentState().safeArea(); }
float Screen::dpi() { return InputSystem::CurrentState().dpi(); }

}  // namespace engine
