#pragma once
// What the player owns, uses and has seen of one item type. Item 1 is owned from the start and is
// never removed. Nothing here saves: the caller saves the profile.
#include <vector>

namespace game {

class UnlockedItemData {
 public:
  static constexpr int kDefaultItemId = 1;

  int SelectedId() const { return selectedId; }
  int ReceivedCount() const { return static_cast<int>(receivedIDs.size()); }
  const std::vector<int>& ReceivedIDs() const { return receivedIDs; }
  const std::vector<int>& ViewedIDs() const { return viewedIDs; }

  bool IsReceived(int id) const;
  void Receive(int id);  // appends when absent
  bool TrySelect(int id);  // only a received item
  bool IsViewed(int id) const;
  void View(int id);  // appends when absent
  bool AnyRecievedButNotViewed() const;
  std::vector<int> RecievedButNotViewedIDs() const;  // in received order
  // Refused for item 1; a selected item gives the selection back to item 1.
  void RemoveItem(int id);
  // After a load: item 1 is owned and seen again if a damaged text left it out, and a selection
  // of an item not owned falls back to item 1. True when anything was mended.
  bool RepairAfterLoad();

  template <class V>
  void visit(V& v) {
    v("selectedId", selectedId);
    v("receivedIDs", receivedIDs);
    v("viewedIDs", viewedIDs);
  }

 private:
  int selectedId = kDefaultItemId;
  std::vector<int> receivedIDs{kDefaultItemId};
  std::vector<int> viewedIDs{kDefaultItemId};
};

}  // namespace game
