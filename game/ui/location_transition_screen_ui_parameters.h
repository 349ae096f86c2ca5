#pragma once
// LocationTransitionScreenUI.Parameters: the work the location cover hides; started once the
// cover is fully shown, the cover lifts when it reports completion.
#include <memory>

#include "framework/resources/delayed_operation.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct LocationTransitionScreenUIParameters : UIWindowParameters {
  std::shared_ptr<framework::IDelayedOperation> delayedOperation;
};

}  // namespace game
