#pragma once
// BossMapScreenUI.Parameters: the boss ladder after a won boss race.
#include "framework/utils/callback.h"
#include "game/ui/ui_window_parameters.h"

namespace game {

struct BossMapScreenUIParameters : UIWindowParameters {
  framework::Callback<void()> UnlockAnimationCompleted;
};

}  // namespace game
