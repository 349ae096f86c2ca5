/*
 * Advances the progress bar by one step towards the first reward still to be had, and moves a
 * refused reward back in the list.
 */
#include "game/progression/unlock_progress_helper.h"

#include <algorithm>

#include "game/data/the.h"
#include "game/progression/reward_list_walk.h"
#include "game/progression/unlock_common_helper.h"

namespace game {

std::optional<ProgressReward> UnlockProgressHelper::GetNextRewardItem() {
  // The filter accepts each entry, so no reward is held back here by its own data.
  return NextRewardItem(The::RewardsAndProgressionParameters().ProgressRewards,
                        [](const ProgressReward&) { return true; });
}

bool UnlockProgressHelper::ProceedUnlockable(ProgressUnlockGameData& progressData, float& startProgress,
                                             float& nextProgress, ProgressReward& rewardItem) {
  startProgress = 0.0f;
  nextProgress = 0.0f;
  const std::optional<ProgressReward> next = GetNextRewardItem();
  if (!next) return false;
  rewardItem = *next;
  // A full bar is emptied on the following call, not when it fills, so it stays at 1 in between.
  // With a step of 0.4, 0.8 goes to 1 and the next call runs from 0 to 0.4.
  if (progressData.CurrentProgress() >= 1.0f) progressData.SetCurrentProgress(0.0f);
  startProgress = progressData.CurrentProgress();
  const float step = The::RewardsAndProgressionParameters().DefaultProgressUnlockStep;
  nextProgress = std::clamp(startProgress + step, 0.0f, 1.0f);
  progressData.SetCurrentProgress(nextProgress);
  return true;
}

void UnlockProgressHelper::RefuseItem(const ProgressReward& item) {
  // Saved overrides count towards the maximum, so earlier refusals are taken into account.
  RefuseRewardItem(item.ItemType, item.ItemID, UnlockCommonHelper::GetMaxUnlockPriorityOfProgressUnlockableItems(true));
}

}  // namespace game
