#pragma once
// UnlockChestScreenUI.Parameters: the chest's grand prize and its rewards in the order dealt.
#include <vector>

#include "framework/utils/callback.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "game/data/types/unlock_source.h"
#include "game/data/types/unlockable_item_type.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct UnlockChestScreenUIParameters : UIWindowParameters {
  EUnlockableItemType itemType = EUnlockableItemType::Car;
  int itemId = 0;
  std::vector<ChestReward> rewardList;
  framework::Callback<void(const ChestReward&, EItemUnlockCurrencySource)> onRewarded;
  framework::Callback<void()> onFinish;
};

}  // namespace game
