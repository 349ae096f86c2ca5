#pragma once
// How an item becomes owned: unlocks, car purchases with their connected cosmetics, the cars the
// offer screen shows, and the highest unlock priorities of the progress and chest lists. Every rule
// that changes the profile saves it.
#include <vector>

#include "game/data/catalogues/car_tier.h"
#include "game/data/types/unlock_source.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

class UnlockCommonHelper {
 public:
  UnlockCommonHelper() = delete;

  static bool IsUnlocked(EUnlockableItemType type, int id);
  // Receives and selects the item, raises ItemReceived, saves. An item the catalogue does not have
  // is refused (logged): nothing changes.
  static void UnlockItem(EUnlockableItemType type, int id, UnlockSource unlockSource,
                         EItemUnlockCurrencySource itemReceivingSource);
  // Pays the car's prices (a premium car both), gives its connected skin, tyre and neon free, then
  // the car. False, with nothing changed, when either balance is short or the car is unknown.
  static bool TryPurchaseCar(int id, UnlockSource unlockSource);
  // The two locked shop cars the offer screen shows: a premium one always second.
  static bool AnyLockedCarsForShop(std::vector<int>& carIds);
  static bool AnyLockedCarsForShopNoRepeat(std::vector<int>& carIds);

  static int GetMaxUnlockPriorityOfProgressUnlockableItems(bool withOverrides);
  static int GetMaxUnlockPriorityOfCheckUnlockableItems(bool withOverrides);

  // The selected car's tier at its saved tier; null when the selected car is unknown (logged).
  static const CarTier* GetCarTierCurrent();

  static bool AnyUnlockableCar(UnlockSource source);
  static bool AnyUnlockableTire(UnlockSource source);
  static bool AnyUnlockableSkin(UnlockSource source);
  static bool AnyUnlockableNeon(UnlockSource source);
  static bool AnyUnlockable(UnlockSource source);
};

}  // namespace game
