#pragma once
// Engine-internal state of one running routine.
#include <exception>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

struct RoutineRunner {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  Routine::Handle root;
  std::coroutine_handle<> current;  // the innermost routine, resumed next
  WaitRequest wait;
  bool finished = false;
  bool stopped = false;
  bool running = false;
  std::exception_ptr error;

  ~RoutineRunner() {
    if (root) root.destroy();
  }
};

}  // namespace engine
