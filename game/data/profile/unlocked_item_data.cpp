/*
 * Keeps the received and viewed ids as lists without duplicates, in the order they were added, and
 * the selection as one of the received ids. RepairAfterLoad restores these ties to item 1 after
 * reading, since loading fills the fields without passing through Receive or TrySelect.
 */
#include "game/data/profile/unlocked_item_data.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

namespace {
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
void AppendIfAbsent(std::vector<int>& list, int id) {
  if (!Contains(list, id)) list.push_back(id);
}
}  // namespace

bool UnlockedItemData::IsReceived(int id) const { return Contains(receivedIDs, id); }
void UnlockedItemData::Receive(int id) { AppendIfAbsent(receivedIDs, id); }

bool UnlockedItemData::TrySelect(int id) {
  if (!IsReceived(id)) return false;
  selectedId = id;
  return true;
}

bool UnlockedItemData::IsViewed(int id) const { return Contains(viewedIDs, id); }
void UnlockedItemData::View(int id) { AppendIfAbsent(viewedIDs, id); }

bool UnlockedItemData::AnyRecievedButNotViewed() const {
  return std::any_of(receivedIDs.begin(), receivedIDs.end(), [this](int id) { return !IsViewed(id); });
}

std::vector<int> UnlockedItemData::RecievedButNotViewedIDs() const {
  std::vector<int> ids;
  for (int id : receivedIDs)
    if (!IsViewed(id)) ids.push_back(id);
  return ids;
}

void UnlockedItemData::RemoveItem(int id) {
  if (id == kDefaultItemId) {
    engine::Log::Error("Can't remove item data with ID of 1");
    return;
  }
  // The selection moves first to an item that cannot be removed, so it does not point at an id
  // missing from the list.
  if (selectedId == id) selectedId = kDefaultItemId;
  std::erase(receivedIDs, id);
  std::erase(viewedIDs, id);
}

bool UnlockedItemData::RepairAfterLoad() {
  bool mended = false;
  for (std::vector<int>* list : {&receivedIDs, &viewedIDs}) {
    // Received ids 3, 5 become 1, 3, 5.
    if (Contains(*list, kDefaultItemId)) continue;
    list->insert(list->begin(), kDefaultItemId);
    mended = true;
  }
  // Checked after the lists are mended, so the fallback to item 1 is sure to be an owned item.
  if (!IsReceived(selectedId)) {
    selectedId = kDefaultItemId;
    mended = true;
  }
  return mended;
}

}  // namespace game
