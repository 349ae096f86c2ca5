/*
 * Registers a poll with the engine for as long as the object lives, and restores the previously
 * current system when the current one is destroyed.
 */
#include "engine/input/input_system.h"

#include "engine/core/time.h"

namespace engine {
namespace {
InputSystem* g_current = nullptr;
const InputState g_idle;
}  // namespace

InputSystem::InputSystem(InputSource& source)
    : engine_(Engine::Current()),
      source_(source),
      hook_(engine_.AddHook(FramePhase::Input, [this] { Poll(); })),
      previous_(g_current) {
  g_current = this;
}

InputSystem::~InputSystem() {
  engine_.RemoveHook(hook_);
  if (g_current == this) g_current = previous_;
}

const InputState& InputSystem::CurrentState() { return g_current != nullptr ? g_current->state_ : g_idle; }

void InputSystem::Poll() {
  // Must precede the source's poll, or it would wipe the flags just set.
  state_.BeginFrame();
  source_.Poll(state_, Time::unscaledTime());
}

}  // namespace engine
