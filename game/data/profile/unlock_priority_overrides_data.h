#pragma once
// Saved unlock priorities per item type: the player's refusals move items behind the others.
#include <vector>

#include "game/data/types/unlockable_item_type.h"

namespace game {

struct UnlockableItemUnlockPriorityOverrideData {
  int m_ItemID = 0;
  int unlockPriorityOverride = 0;

  int ItemID() const { return m_ItemID; }

  template <class V>
  void visit(V& v) {
    v("m_ItemID", m_ItemID);
    v("unlockPriorityOverride", unlockPriorityOverride);
  }
};

class UnlockableItemsTypeUnlockPriorityOverridesData {
 public:
  UnlockableItemsTypeUnlockPriorityOverridesData() = default;
  explicit UnlockableItemsTypeUnlockPriorityOverridesData(EUnlockableItemType type) : m_UnlockableItemType(type) {}

  EUnlockableItemType UnlockableItemType() const { return m_UnlockableItemType; }
  const std::vector<UnlockableItemUnlockPriorityOverrideData>& ItemUnlockPriorityOverrides() const {
    return itemUnlockPriorityOverrides;
  }
  // The saved priority of the item, or false (priority 0).
  bool TryGetUnlockPriorityOverride(int itemID, int& priority) const;
  void AddItemUnlockPriorityOverride(int itemID, int priority);  // updates or appends
  void RemoveItemUnlockPriorityOverride(int itemID);

  template <class V>
  void visit(V& v) {
    v("m_UnlockableItemType", m_UnlockableItemType);
    v("itemUnlockPriorityOverrides", itemUnlockPriorityOverrides);
  }

 private:
  EUnlockableItemType m_UnlockableItemType = EUnlockableItemType::Car;
  std::vector<UnlockableItemUnlockPriorityOverrideData> itemUnlockPriorityOverrides;
};

class UnlockableItemsUnlockPriorityOverridesData {
 public:
  using TypeData = UnlockableItemsTypeUnlockPriorityOverridesData;

  // The first entry of the type; null when there is none.
  TypeData* GetUnlockableItemsTypeUnlockPriorityOverridesData(EUnlockableItemType type);
  void AddItemUnlockPriorityOverride(EUnlockableItemType type, int itemID, int priority);
  const std::vector<TypeData>& Entries() const { return unlockPriorityOverridesData; }

  // One entry per item type, in member order. A saved array holding every type once stays as it
  // is; otherwise each type keeps its first saved entry and missing ones are added (logged).
  void ValidateOnLoad();
  // Whether the saved text held the array; a new profile has none and builds it silently.
  void SetArrayWasSaved(bool saved) { arrayWasSaved_ = saved; }

  template <class V>
  void visit(V& v) {
    v("unlockPriorityOverridesData", unlockPriorityOverridesData);
  }

 private:
  std::vector<TypeData> unlockPriorityOverridesData;
  bool arrayWasSaved_ = false;
};

}  // namespace game
