#pragma once
// BossUnlockScreenUI.Parameters: the boss of the coming fight and what beating it pays.
#include "framework/utils/callback.h"
#include "game/data/catalogues/boss_bank.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct BossUnlockScreenUIParameters : UIWindowParameters {
  const BossParameters* boss = nullptr;
  int rewardAmount = 0;
  int premiumRewardAmount = 0;
  framework::Callback<void()> onFinish;
};

}  // namespace game
