#pragma once
// The progress bar after each race: it fills by a fixed step towards the next item of the progress
// list; a full bar starts again at 0 before the next step.
#include <optional>

#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "game/data/profile/progress_records.h"

namespace game {

class UnlockProgressHelper {
 public:
  UnlockProgressHelper() = delete;

  // The first item of the progress list not yet owned, by unlock priority; none when all are owned.
  static std::optional<ProgressReward> GetNextRewardItem();
  // One step of the bar towards `rewardItem`. False, the bar untouched and both progress values 0,
  // when there is no item left. The caller saves.
  static bool ProceedUnlockable(ProgressUnlockGameData& progressData, float& startProgress, float& nextProgress,
                                ProgressReward& rewardItem);
  // The offered item was turned down: it goes behind every other entry of the list. Saves.
  static void RefuseItem(const ProgressReward& item);
};

}  // namespace game
