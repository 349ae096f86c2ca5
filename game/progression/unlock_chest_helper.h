#pragma once
// The chest every few races: due first after LevelsToShowFirstChest races, then every
// ChestOpenLevelCount races, while the chest list still holds an item the player lacks. It holds
// currency slots and that item.
#include <optional>
#include <vector>

#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "game/data/profile/progress_records.h"

namespace game {

class UnlockChestHelper {
 public:
  UnlockChestHelper() = delete;

  // Whether an item entry of the chest list is not yet owned.
  static bool AnyUnlockableItem();
  // The first item entry of the chest list not yet owned, by unlock priority.
  static std::optional<ChestReward> GetNextRewardItem();
  static bool IsTimeToChest(const ChestUnlockGameData& chestData);
  // Counts the race; true (counter back to 0) when a chest is due and has an item. The caller saves.
  static bool ProceedUnlockable(ChestUnlockGameData& chestData);
  // count - 1 currency slots and the next item: first in the first chest ever, later second or
  // last at even odds. No item left: only the currency slots.
  static std::vector<ChestReward> GetSortedRewards(bool openedBefore, int count,
                                                   std::optional<ChestReward>& itemReward);
  // The same with the draw (0..99) given: at most 50 puts the item second, above 50 last.
  static std::vector<ChestReward> GetSortedRewards(bool openedBefore, int count, std::optional<ChestReward>& itemReward,
                                                   int draw);
  // The chest closed without its item being taken: the item goes behind every other entry. Saves.
  static void RefuseItem(const ChestReward& item);
};

}  // namespace game
