/*
 * Decides when a chest is due and what lies in it. ProceedUnlockable counts a race and resets the
 * counter when a chest is granted; GetSortedRewards then lays out the slots, and RefuseItem
 * demotes an item that was not taken. The item comes from the shared reward list walk each time,
 * so a refusal or a new unlock changes the next answer.
 */
#include "game/progression/unlock_chest_helper.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/data/the.h"
#include "game/progression/reward_list_walk.h"
#include "game/progression/unlock_common_helper.h"

namespace game {

namespace {

// The limit is inclusive: draws 0 to 50, 51 of the 100 values, put the item second.
constexpr int kDrawsAtMostToPutItemSecond = 50;

bool IsItemEntry(const ChestReward& reward) { return reward.Type == EChestRewardType::Item; }

}  // namespace

bool UnlockChestHelper::AnyUnlockableItem() { return GetNextRewardItem().has_value(); }

std::optional<ChestReward> UnlockChestHelper::GetNextRewardItem() {
  return NextRewardItem(The::RewardsAndProgressionParameters().ChestRewards, IsItemEntry);
}

bool UnlockChestHelper::IsTimeToChest(const ChestUnlockGameData& chestData) {
  const auto& parameters = The::RewardsAndProgressionParameters();
  const int completed = The::PlayerProfile()->CompletedLevelsCount();
  if (completed < parameters.LevelsToShowFirstChest) return false;
  // The first chest ignores the counter. With a first chest at 3 and an interval of 4, one is due
  // at 3 completed levels; if the counter is then zeroed and raised once per level, the next is
  // due at 7.
  if (completed == parameters.LevelsToShowFirstChest) return true;
  return chestData.SinceLastOpenCounter >= parameters.ChestOpenLevelCount;
}

bool UnlockChestHelper::ProceedUnlockable(ChestUnlockGameData& chestData) {
  // Counted before the test, which reads the new value. When no item is left the counter is not
  // reset and keeps growing.
  ++chestData.SinceLastOpenCounter;
  if (!IsTimeToChest(chestData) || !AnyUnlockableItem()) return false;
  chestData.SinceLastOpenCounter = 0;
  return true;
}

std::vector<ChestReward> UnlockChestHelper::GetSortedRewards(bool openedBefore, int count,
                                                             std::optional<ChestReward>& itemReward) {
  // Drawn only when it decides something, so a first chest leaves the random sequence alone.
  return GetSortedRewards(openedBefore, count, itemReward, openedBefore ? engine::Random::Range(0, 100) : 0);
}

std::vector<ChestReward> UnlockChestHelper::GetSortedRewards(bool openedBefore, int count,
                                                             std::optional<ChestReward>& itemReward, int draw) {
  ChestReward currency;
  currency.Type = EChestRewardType::Currency;
  currency.CurrencyAmount = The::RewardsAndProgressionParameters().ChestCurrencyReward;
  // The clamp keeps a count of 0 from becoming a huge unsigned size.
  std::vector<ChestReward> rewards(static_cast<size_t>(std::max(0, count - 1)), currency);
  itemReward = GetNextRewardItem();
  if (!itemReward) return rewards;
  size_t slot = 0;
  // With count 3 there are two currency slots: draw 30 gives currency, item, currency, and draw 80
  // puts the item at index 2, the end.
  if (openedBefore) slot = draw <= kDrawsAtMostToPutItemSecond ? 1 : rewards.size();
  // With count 1 there are no currency slots, so slot 1 is cut to 0 to keep the insertion point
  // inside the vector.
  rewards.insert(rewards.begin() + static_cast<ptrdiff_t>(std::min(slot, rewards.size())), *itemReward);
  return rewards;
}

void UnlockChestHelper::RefuseItem(const ChestReward& item) {
  // Overrides are included so that the item also lands behind those refused earlier.
  RefuseRewardItem(item.ItemType, item.ItemID, UnlockCommonHelper::GetMaxUnlockPriorityOfCheckUnlockableItems(true));
}

}  // namespace game
