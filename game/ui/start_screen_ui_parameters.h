#pragma once
// StartScreenUI.Parameters: what the start screen shows and what its start button does.
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct StartScreenUIParameters : UIWindowParameters {
  bool isStoreAvailable = false;
  bool isAnyNewItemInShop = false;
  bool isBattlePassRewardAvailable = false;
  framework::Callback<void()> startGameButtonClicked;
};

}  // namespace game
