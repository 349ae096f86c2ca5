#pragma once
// BossLevelFailedUI.Parameters: retry the lost boss race, or give it up (by advert).
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct BossLevelFailedUIParameters : UIWindowParameters {
  framework::Callback<void()> retry;
  framework::Callback<void()> cancel;
};

}  // namespace game
