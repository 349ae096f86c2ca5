#pragma once
// What a component pool instances: a named template and the call that makes one copy of it under a
// parent (placed in the parent's space). Resource templates are wrapped into this by their loader.
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace framework {

struct ObjectTemplate {
  std::string name;
  std::function<engine::GameObject*(engine::Transform* parent)> instantiate;
};

}  // namespace framework
