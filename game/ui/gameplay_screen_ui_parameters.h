#pragma once
// GameplayScreenUI.Parameters: the race HUD's car and lap counts.
#include "game/ui/ui_window_parameters.h"

namespace game {

struct GameplayScreenUIParameters : UIWindowParameters {
  GameplayScreenUIParameters(int totalCarsNumber, int totalLapsNumber, bool showLevelNumberIndicator)
      : totalCarsNumber(totalCarsNumber), totalLapsNumber(totalLapsNumber), showLevelNumberIndicator(showLevelNumberIndicator) {}

  int totalCarsNumber = 0;  // the player included
  int totalLapsNumber = 0;
  bool showLevelNumberIndicator = false;
};

}  // namespace game
