#pragma once
// LevelTransitionWindowUI.Parameters: the work the transition window covers; the window starts it
// once it is fully shown and hides when it reports completion.
#include <memory>

#include "framework/resources/delayed_operation.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct LevelTransitionWindowUIParameters : UIWindowParameters {
  std::shared_ptr<framework::IDelayedOperation> delayedOperation;
};

}  // namespace game
