#pragma once
// Per item type: where its owned items, catalogue, selection and saved priorities live, and what
// the screens show of one item.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "game/data/catalogues/data_bank.h"
#include "game/data/profile/unlock_priority_overrides_data.h"
#include "game/data/profile/unlocked_item_data.h"
#include "game/data/types/unlock_source.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

class UnlockItemTypeExtensions {
 public:
  UnlockItemTypeExtensions() = delete;

  // The profile's owned-items record; a value that is no item type throws std::out_of_range("type").
  static UnlockedItemData& GetUnlockedItemsData(EUnlockableItemType type);
  // The type's catalogue; null for a value that is no item type.
  static const IDataBank<>* GetDataBank(EUnlockableItemType type);
  static int GetSelectedItemId(EUnlockableItemType type);
  // The profile's saved priorities of the type; null when the profile has no entry for it.
  static UnlockableItemsTypeUnlockPriorityOverridesData* GetItemsUnlockPriorityOverridesData(EUnlockableItemType type);
  static bool IsCosmetic(EUnlockableItemType type);

  // Catalogue order.
  static std::vector<int> GetAllUnlockedItemIds(EUnlockableItemType type);
  static std::vector<int> GetAllLockedItemIds(EUnlockableItemType type, UnlockSource source);

  // The item's soft-currency price; 0 for an item the catalogue does not have (logged). A value
  // that is no item type throws std::out_of_range("itemType").
  static int GetItemCost(EUnlockableItemType itemType, int itemId);
  // Sprite resource path and tint: a car shows its base tier's icon in white. Empty and white for
  // an item the catalogue does not have (logged).
  static std::string GetItemIcon(EUnlockableItemType itemType, int itemId, engine::Color& color);
  // A car's name as authored; a cosmetic's name in the current language.
  static std::string GetItemName(EUnlockableItemType itemType, int itemId);
};

}  // namespace game
