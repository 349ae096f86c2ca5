#pragma once
// StoreScreenUI.Parameters: what runs once the store closes.
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct StoreScreenUIParameters : UIWindowParameters {
  framework::Callback<void()> onFinish;
};

}  // namespace game
