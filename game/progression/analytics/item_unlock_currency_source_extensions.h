#pragma once
// How an item was paid for, in the publisher SDK's numbering, and the item categories it reports.
#include "game/data/types/unlock_source.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

enum class EItemCategory { Car = 0, Customization = 1, Map = 2 };

class ItemUnlockCurrencySourceExtensions {
 public:
  ItemUnlockCurrencySourceExtensions() = delete;
  // Adverts, soft and hard currency keep their numbers; anything else counts as free (1).
  static int ToZunderType(EItemUnlockCurrencySource source);
};

// Cars are cars; every other item type is a customization.
EItemCategory ItemCategoryOf(EUnlockableItemType type);

}  // namespace game

template <>
struct framework::EnumTable<game::EItemCategory> {
  static constexpr EnumMember<game::EItemCategory> members[] = {
      {game::EItemCategory::Car, "Car"},
      {game::EItemCategory::Customization, "Customization"},
      {game::EItemCategory::Map, "Map"},
  };
};
