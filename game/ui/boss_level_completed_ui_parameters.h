#pragma once
// BossLevelCompletedUI.Parameters: the rewards of a won boss race and the advert that multiplies them.
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct BossLevelCompletedUIParameters : UIWindowParameters {
  int totalCurrencyWithReward = 0;
  int currencyReward = 0;
  int totalPremiumCurrencyWithReward = 0;
  int premiumCurrencyReward = 0;
  int premiumCurrencyRewardMultiplier = 0;
  framework::Callback<void()> onPremiumAdsWatched;  // the caller pays the extra rewards
  framework::Callback<void()> onFinish;
};

}  // namespace game
