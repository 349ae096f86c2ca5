#pragma once
// UpgradeScreenUI.Parameters: the car to upgrade at the pit stop.
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct UpgradeScreenUIParameters : UIWindowParameters {
  int carID = 0;
  framework::Callback<void()> onFinish;
};

}  // namespace game
