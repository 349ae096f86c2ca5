/*
 * Ties each item type to the profile record and the catalogue that hold its items, and answers
 * questions about a type or a single item from that pair. Ownership is read from the profile,
 * while prices, names, icons and unlock sources come from the catalogues. The id lists therefore
 * walk the catalogue and test each entry against the owned record. Cost and icon treat cars and
 * cosmetics apart because the two kinds of entry store them differently.
 */
#include "game/progression/unlock_item_type_extensions.h"

#include <stdexcept>

#include "game/data/the.h"

namespace game {

namespace {

// The cosmetic item of a type from its typed catalogue; null for a car or a missing item (logged).
const CosmeticItem* FindCosmetic(EUnlockableItemType type, int itemId) {
  switch (type) {
    case EUnlockableItemType::Tire:
      return The::CarTiresBank().GetItemT(itemId);
    case EUnlockableItemType::Skin:
      return The::CarSkinsBank().GetItemT(itemId);
    case EUnlockableItemType::Neon:
      return The::CarNeonsBank().GetItemT(itemId);
    case EUnlockableItemType::Car:
      break;
  }
  return nullptr;
}

// Needed before the lookups: without it a bad value would read as a missing item costing 0, and
// GetItemName would call through the null catalogue that GetDataBank returns.
void RequireItemType(EUnlockableItemType itemType) {
  if (framework::FindEnumMember(itemType) == nullptr) throw std::out_of_range("itemType");
}

}  // namespace

// The result refers to the live record inside the profile, so a change made through it changes the
// profile at once.
UnlockedItemData& UnlockItemTypeExtensions::GetUnlockedItemsData(EUnlockableItemType type) {
  PlayerProfile& profile = *The::PlayerProfile();
  switch (type) {
    case EUnlockableItemType::Car:
      return profile.CarDatas();
    case EUnlockableItemType::Tire:
      return profile.CarTireDatas();
    case EUnlockableItemType::Skin:
      return profile.CarSkinDatas();
    case EUnlockableItemType::Neon:
      return profile.CarNeonDatas();
  }
  // A reference cannot say "none", so a bad value has to throw here, while GetDataBank can answer
  // null.
  throw std::out_of_range("type");
}

const IDataBank<>* UnlockItemTypeExtensions::GetDataBank(EUnlockableItemType type) {
  switch (type) {
    case EUnlockableItemType::Car:
      return &The::CarsBank();
    case EUnlockableItemType::Tire:
      return &The::CarTiresBank();
    case EUnlockableItemType::Skin:
      return &The::CarSkinsBank();
    case EUnlockableItemType::Neon:
      return &The::CarNeonsBank();
  }
  return nullptr;
}

int UnlockItemTypeExtensions::GetSelectedItemId(EUnlockableItemType type) {
  return GetUnlockedItemsData(type).SelectedId();
}

UnlockableItemsTypeUnlockPriorityOverridesData* UnlockItemTypeExtensions::GetItemsUnlockPriorityOverridesData(
    EUnlockableItemType type) {
  return The::PlayerProfile()
      ->UnlockableItemsUnlockPriorityOverridesData()
      .GetUnlockableItemsTypeUnlockPriorityOverridesData(type);
}

bool UnlockItemTypeExtensions::IsCosmetic(EUnlockableItemType type) {
  // Decided by the attribute on the enum member, not by the switch in FindCosmetic, so a new
  // cosmetic type needs both.
  return framework::HaveAttribute<CosmeticUnlockableTypeAttribute>(type);
}

std::vector<int> UnlockItemTypeExtensions::GetAllUnlockedItemIds(EUnlockableItemType type) {
  const UnlockedItemData& owned = GetUnlockedItemsData(type);
  std::vector<int> ids;
  // GetUnlockedItemsData has already thrown for a bad type, so the catalogue is not null here. An
  // owned id that the catalogue does not list is left out.
  for (const IDataBankItem* item : GetDataBank(type)->Items())
    if (owned.IsReceived(item->ID())) ids.push_back(item->ID());
  return ids;
}

std::vector<int> UnlockItemTypeExtensions::GetAllLockedItemIds(EUnlockableItemType type, UnlockSource source) {
  const UnlockedItemData& owned = GetUnlockedItemsData(type);
  std::vector<int> ids;
  for (const IDataBankItem* item : GetDataBank(type)->Items())
    if (!owned.IsReceived(item->ID()) && item->UnlockSource() == source) ids.push_back(item->ID());
  return ids;
}

int UnlockItemTypeExtensions::GetItemCost(EUnlockableItemType itemType, int itemId) {
  RequireItemType(itemType);
  if (itemType == EUnlockableItemType::Car) {
    const Car* car = The::CarsBank().GetItemT(itemId);
    return car != nullptr ? car->cost : 0;
  }
  const CosmeticItem* item = FindCosmetic(itemType, itemId);
  return item != nullptr ? item->cost : 0;
}

std::string UnlockItemTypeExtensions::GetItemIcon(EUnlockableItemType itemType, int itemId, engine::Color& color) {
  RequireItemType(itemType);
  // Set before any lookup, so each early return leaves a defined tint; a cosmetic that is found
  // overwrites it.
  color = engine::Color::white;
  if (itemType == EUnlockableItemType::Car) {
    const Car* car = The::CarsBank().GetItemT(itemId);
    // The tier count is tested first because a car without tiers has no base tier to take the icon
    // from.
    return car != nullptr && car->TierCount() > 0 ? car->BaseTier().icon : std::string();
  }
  const CosmeticItem* item = FindCosmetic(itemType, itemId);
  if (item == nullptr) return {};
  color = item->iconColor;
  return item->icon;
}

std::string UnlockItemTypeExtensions::GetItemName(EUnlockableItemType itemType, int itemId) {
  RequireItemType(itemType);
  const IDataBankItem* item = GetDataBank(itemType)->GetItem(itemId);
  return item != nullptr ? item->Name().GetLocalizedText() : std::string();
}

}  // namespace game
