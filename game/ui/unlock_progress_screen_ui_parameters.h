#pragma once
// UnlockProgressScreenUI.Parameters: the progress bar's step towards the next item.
#include "framework/utils/callback.h"
#include "game/data/types/unlockable_item_type.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct UnlockProgressScreenUIParameters : UIWindowParameters {
  EUnlockableItemType itemType = EUnlockableItemType::Car;
  int itemId = 0;
  float startProgress = 0.0f;
  float finishProgress = 0.0f;
  framework::Callback<void(int)> AdsWatched;  // item ID
  framework::Callback<void(EUnlockableItemType, int)> unlockedItemWasSkipped;
  framework::Callback<void()> finish;
};

}  // namespace game
