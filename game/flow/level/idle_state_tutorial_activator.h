#pragma once
// Made once by the start-up sequence and not kept; it holds its timer and two flags and does
// nothing else.
#include <memory>

#include "framework/timers/base_timer.h"

namespace game {

class IdleStateTutorialActivator {
 public:
  IdleStateTutorialActivator() : idleStateTimer(std::make_unique<framework::BaseTimer>()) {}

 private:
  std::unique_ptr<framework::BaseTimer> idleStateTimer;
  bool isInputActive = false;
  bool isActive = false;
};

}  // namespace game
