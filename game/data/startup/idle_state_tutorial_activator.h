#pragma once
// Made once by the start-up and dropped at once: it only holds its idle timer and two flags.
#include "framework/timers/base_timer.h"

namespace game {

class IdleStateTutorialActivator {
 public:
  IdleStateTutorialActivator() = default;

 private:
  framework::BaseTimer idleStateTimer;
  [[maybe_unused]] bool isInputActive = false;
  [[maybe_unused]] bool isActive = false;
};

}  // namespace game
