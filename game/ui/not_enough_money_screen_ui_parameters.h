#pragma once
// NotEnoughMoneyScreenUI.Parameters: which balance ran short, and where the popup goes next.
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct NotEnoughMoneyScreenUIParameters : UIWindowParameters {
  enum class Mode { Currency = 0, PremiumCurrency = 1 };

  Mode mode = Mode::Currency;
  bool isStoreEnabled = false;  // the store buttons show only once a level has been played
  framework::Callback<void()> onFinish;
  framework::Callback<void()> onGoStore;
};

}  // namespace game
