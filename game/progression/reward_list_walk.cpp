/*
 * Supplies the per-item answers that the header's list walk needs: whether an item can be offered
 * and which priority was saved for it. Refusing an item writes that saved priority, so the next
 * walk already ranks it last.
 */
#include "game/progression/reward_list_walk.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/unlock_common_helper.h"
#include "game/progression/unlock_item_type_extensions.h"

namespace game {

bool IsItemToOffer(EUnlockableItemType type, int itemId) {
  const IDataBank<>* bank = UnlockItemTypeExtensions::GetDataBank(type);
  if (bank == nullptr) {
    engine::Log::Error(
        engine::Format("Reward item {0} has an unknown item type {1}; it is skipped", itemId, static_cast<int>(type)));
    return false;
  }
  return !UnlockCommonHelper::IsUnlocked(type, itemId) && bank->GetItem(itemId) != nullptr;
}

std::optional<int> SavedUnlockPriority(EUnlockableItemType type, int itemId) {
  const auto* overrides = UnlockItemTypeExtensions::GetItemsUnlockPriorityOverridesData(type);
  int priority = 0;
  // Both a type without override data and an item without an override give nullopt, and the walk
  // then uses the entry's position.
  if (overrides == nullptr || !overrides->TryGetUnlockPriorityOverride(itemId, priority)) return std::nullopt;
  return priority;
}

void RefuseRewardItem(EUnlockableItemType type, int itemId, int maxPriority) {
  PlayerProfile& profile = *The::PlayerProfile();
  // Five entries without higher overrides give maxPriority 5, so the item gets 6, behind positions
  // 0 to 4.
  profile.UnlockableItemsUnlockPriorityOverridesData().AddItemUnlockPriorityOverride(type, itemId, maxPriority + 1);
  profile.Save();
}

}  // namespace game
