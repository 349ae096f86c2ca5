/*
 * Looks up and changes priorities in two steps: the outer class finds the entry of an item type,
 * and that entry searches its own list by item id. ValidateOnLoad must run first, since additions
 * for a type without an entry are dropped.
 */
#include "game/data/profile/unlock_priority_overrides_data.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game {

bool UnlockableItemsTypeUnlockPriorityOverridesData::TryGetUnlockPriorityOverride(int itemID, int& priority) const {
  for (const auto& entry : itemUnlockPriorityOverrides) {
    if (entry.m_ItemID != itemID) continue;
    priority = entry.unlockPriorityOverride;
    return true;
  }
  // The output is written on a miss too, so a value the caller had there before does not survive.
  priority = 0;
  return false;
}

// Updating in place keeps one entry per item, so the lookup and the removal can stop at the first
// match.
void UnlockableItemsTypeUnlockPriorityOverridesData::AddItemUnlockPriorityOverride(int itemID, int priority) {
  for (auto& entry : itemUnlockPriorityOverrides) {
    if (entry.m_ItemID != itemID) continue;
    entry.unlockPriorityOverride = priority;
    return;
  }
  itemUnlockPriorityOverrides.push_back({itemID, priority});
}

void UnlockableItemsTypeUnlockPriorityOverridesData::RemoveItemUnlockPriorityOverride(int itemID) {
  const auto it = std::find_if(itemUnlockPriorityOverrides.begin(), itemUnlockPriorityOverrides.end(),
                               [itemID](const auto& entry) { return entry.m_ItemID == itemID; });
  // Erasing the end iterator is undefined, so an item without an override is left alone here.
  if (it != itemUnlockPriorityOverrides.end()) itemUnlockPriorityOverrides.erase(it);
}

// The pointer leads into the vector, so it must not be kept across a ValidateOnLoad that builds or
// replaces the entries.
UnlockableItemsTypeUnlockPriorityOverridesData*
UnlockableItemsUnlockPriorityOverridesData::GetUnlockableItemsTypeUnlockPriorityOverridesData(EUnlockableItemType type) {
  for (auto& entry : unlockPriorityOverridesData)
    if (entry.UnlockableItemType() == type) return &entry;
  return nullptr;
}

void UnlockableItemsUnlockPriorityOverridesData::AddItemUnlockPriorityOverride(EUnlockableItemType type, int itemID,
                                                                                int priority) {
  if (TypeData* entry = GetUnlockableItemsTypeUnlockPriorityOverridesData(type))
    entry->AddItemUnlockPriorityOverride(itemID, priority);
}

void UnlockableItemsUnlockPriorityOverridesData::ValidateOnLoad() {
  constexpr size_t kTypeCount = std::size(kUnlockableItemTypes);
  // Only a profile whose text had no array takes this silent path; an array saved empty goes on to
  // the rebuild, which logs each added type.
  if (!arrayWasSaved_ && unlockPriorityOverridesData.empty()) {
    for (EUnlockableItemType type : kUnlockableItemTypes) unlockPriorityOverridesData.emplace_back(type);
    arrayWasSaved_ = true;
    return;
  }
  arrayWasSaved_ = true;
  // The right length is not enough: a type held twice leaves another without an entry, and the
  // refusals of that type would go nowhere.
  const bool everyTypeOnce = unlockPriorityOverridesData.size() == kTypeCount &&
                             std::all_of(std::begin(kUnlockableItemTypes), std::end(kUnlockableItemTypes),
                                         [this](EUnlockableItemType type) {
                                           return GetUnlockableItemsTypeUnlockPriorityOverridesData(type) != nullptr;
                                         });
  if (everyTypeOnce) return;
  std::vector<TypeData> rebuilt;
  rebuilt.reserve(kTypeCount);
  for (EUnlockableItemType type : kUnlockableItemTypes) {
    // With types A, B and C, a saved A, A, C has the right length but no B: the first A and C are
    // copied, the second A is dropped and B starts empty. The lookup still reads the old vector,
    // so the result is collected apart and swapped in at the end.
    if (TypeData* saved = GetUnlockableItemsTypeUnlockPriorityOverridesData(type)) {
      rebuilt.push_back(*saved);
      continue;
    }
    rebuilt.emplace_back(type);
    engine::Log::Info(engine::Format("<size=16>Added new unlock priority override data [{0}]</size>",
                                     framework::EnumMemberName(type)));
  }
  unlockPriorityOverridesData = std::move(rebuilt);
}

}  // namespace game
