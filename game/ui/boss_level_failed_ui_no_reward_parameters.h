#pragma once
// BossLevelFailedUINoReward.Parameters: retry the lost boss race, or give it up.
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct BossLevelFailedUINoRewardParameters : UIWindowParameters {
  framework::Callback<void()> retry;
  framework::Callback<void()> cancel;
};

}  // namespace game
