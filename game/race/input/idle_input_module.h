#pragma once
// Ignores all input: current outside races and behind the start screen.
#include "game/race/input/input_module_base.h"

namespace game {

class IdleInputModule final : public InputModuleBase {
 public:
  void Update() override {}
};

}  // namespace game
