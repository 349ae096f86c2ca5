#pragma once
// The walk over an authored reward list that the progress bar and the chest share. An entry's
// priority is its saved override, else its position (counting every entry, also skipped ones);
// the lowest priority wins and the earlier entry wins a tie. Refused items get an override past
// every other entry.
#include <optional>
#include <vector>

#include "game/data/types/unlockable_item_type.h"

namespace game {

// Whether the entry names an item the player can still get: not owned, and known to its catalogue
// (an unknown type or ID is logged and never offered).
bool IsItemToOffer(EUnlockableItemType type, int itemId);

// The saved override of the item, if any.
std::optional<int> SavedUnlockPriority(EUnlockableItemType type, int itemId);

template <class Reward, class Eligible>
std::optional<Reward> NextRewardItem(const std::vector<Reward>& rewards, Eligible eligible) {
  std::optional<Reward> kept;
  int keptPriority = 0;
  for (int i = 0; i < static_cast<int>(rewards.size()); ++i) {
    const Reward& reward = rewards[static_cast<size_t>(i)];
    if (!eligible(reward) || !IsItemToOffer(reward.ItemType, reward.ItemID)) continue;
    const int priority = SavedUnlockPriority(reward.ItemType, reward.ItemID).value_or(i);
    if (kept && priority >= keptPriority) continue;
    kept = reward;
    keptPriority = priority;
  }
  return kept;
}

// The entry count, raised to any saved override of an entry's item when `withOverrides`.
template <class Reward>
int MaxUnlockPriority(const std::vector<Reward>& rewards, bool withOverrides) {
  int max = static_cast<int>(rewards.size());
  if (!withOverrides) return max;
  for (const Reward& reward : rewards)
    if (const std::optional<int> saved = SavedUnlockPriority(reward.ItemType, reward.ItemID); saved && *saved > max)
      max = *saved;
  return max;
}

// Puts the refused item behind every entry of its list (`maxPriority` + 1) and saves.
void RefuseRewardItem(EUnlockableItemType type, int itemId, int maxPriority);

}  // namespace game
