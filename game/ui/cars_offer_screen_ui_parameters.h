#pragma once
// CarsOfferScreenUI.Parameters: the locked cars offered after a race.
#include <vector>

#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct CarsOfferScreenUIParameters : UIWindowParameters {
  std::vector<int> offeredCars;
  framework::Callback<void()> onFinish;
};

}  // namespace game
