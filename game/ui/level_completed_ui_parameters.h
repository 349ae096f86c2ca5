#pragma once
// LevelCompletedUI.Parameters: the place, the boss cup and the currency reward of a common race.
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct LevelCompletedUIParameters : UIWindowParameters {
  int placeInRace = 0;
  bool bossActive = false;  // the boss mechanic is unlocked
  bool wonBossCup = false;
  int bossCupCount = 0;  // after this race
  int totalCurrencyWithReward = 0;
  int currencyReward = 0;
  int currencyAdsMultiplier = 0;  // shown only
  framework::Callback<void()> onFinish;
};

}  // namespace game
