/*
 * Answers what the player owns and could still unlock, and performs the unlocking. UnlockItem is
 * the single path here that records ownership, selects the item, raises ItemReceived and saves;
 * car purchases go through it for the car and its connected parts. The shop queries choose up to
 * two cars to show, and the priority queries give the limits that refused rewards are placed
 * behind.
 */
#include "game/progression/unlock_common_helper.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/reward_list_walk.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/progression/upgrade_car_helper.h"

namespace game {

namespace {

// The source is passed on to the locked item lookup, so one type can have something to unlock from
// one source and nothing from another.
bool AnyUnlockableOfType(EUnlockableItemType type, UnlockSource source) {
  return !UnlockItemTypeExtensions::GetAllLockedItemIds(type, source).empty();
}

}  // namespace

bool UnlockCommonHelper::IsUnlocked(EUnlockableItemType type, int id) {
  return UnlockItemTypeExtensions::GetUnlockedItemsData(type).IsReceived(id);
}

void UnlockCommonHelper::UnlockItem(EUnlockableItemType type, int id, UnlockSource unlockSource,
                                    EItemUnlockCurrencySource itemReceivingSource) {
  const IDataBank<>* bank = UnlockItemTypeExtensions::GetDataBank(type);
  // A type without a catalogue throws, while an unknown ID just returns, with no event and no
  // save.
  if (bank == nullptr) throw std::out_of_range("type");
  if (bank->GetItem(id) == nullptr) return;  // an unknown item would break every later lookup of the selection
  UnlockedItemData& owned = UnlockItemTypeExtensions::GetUnlockedItemsData(type);
  // Ownership is recorded before the item is selected, and the save comes last so that it holds
  // both.
  owned.Receive(id);
  owned.TrySelect(id);
  The::EventManager().ItemReceived.Invoke(id, type, unlockSource, itemReceivingSource);
  The::PlayerProfile()->Save();
}

bool UnlockCommonHelper::TryPurchaseCar(int id, UnlockSource unlockSource) {
  const Car* car = The::CarsBank().GetItemT(id);
  if (car == nullptr) return false;
  PlayerProfile& profile = *The::PlayerProfile();
  // Both balances are checked before either is touched, so a refusal costs nothing. For a premium
  // car at 500 and 20, a player with 600 and 10 is turned away here with both amounts intact.
  if (profile.CurrencyAmount() < car->cost) return false;
  if (car->premium && profile.PremiumCurrencyAmount() < car->costPremium) return false;

  // A zero price skips the spending call, which takes only positive amounts.
  if (car->cost > 0) profile.SpendCurrency(car->cost, ECurrencyOutcomeSource::CarUnlock);
  if (car->premium && car->costPremium > 0)
    profile.SpendPremiumCurrency(car->costPremium, EPremiumCurrencyOutcomeSource::CarPurchase);

  // An ID of 0 means the car has no connected part of that kind. Parts are unlocked before the
  // car, so the car's ItemReceived is raised last; each unlock also saves.
  if (car->connectedSkin != 0)
    UnlockItem(EUnlockableItemType::Skin, car->connectedSkin, unlockSource, EItemUnlockCurrencySource::Free);
  if (car->connectedTire != 0)
    UnlockItem(EUnlockableItemType::Tire, car->connectedTire, unlockSource, EItemUnlockCurrencySource::Free);
  if (car->connectedNeon != 0)
    UnlockItem(EUnlockableItemType::Neon, car->connectedNeon, unlockSource, EItemUnlockCurrencySource::Free);
  UnlockItem(EUnlockableItemType::Car, id, unlockSource, EItemUnlockCurrencySource::SofCurrency);
  return true;
}

bool UnlockCommonHelper::AnyLockedCarsForShop(std::vector<int>& carIds) {
  carIds.clear();
  const std::vector<int> locked =
      UnlockItemTypeExtensions::GetAllLockedItemIds(EUnlockableItemType::Car, UnlockSource::Shop);
  const CarBank& bank = The::CarsBank();
  // Looks for the first premium car among the locked ones, in the order of that list.
  const auto premium =
      std::find_if(locked.begin(), locked.end(), [&bank](int carId) { return bank.GetItemT(carId)->premium; });
  if (premium != locked.end()) {
    // One place goes to the first locked car and one to the premium car: locked 4, 7, 9 with 9
    // premium gives 4 and 9. Without a premium car the first two are taken, 4 and 7.
    carIds = {locked.front(), *premium};
    engine::Log::Info(engine::Format("Premium car offered: {0}", *premium));
  } else {
    // The minimum keeps the range valid when fewer than two cars are locked.
    carIds.assign(locked.begin(), locked.begin() + std::min<std::ptrdiff_t>(2, std::ssize(locked)));
  }
  return !carIds.empty();
}

bool UnlockCommonHelper::AnyLockedCarsForShopNoRepeat(std::vector<int>& carIds) {
  carIds.clear();
  const auto cars = The::CarsBank().ItemsT();
  const int count = static_cast<int>(cars.size());
  const int owned = UnlockItemTypeExtensions::GetUnlockedItemsData(EUnlockableItemType::Car).ReceivedCount();
  // After the first car the catalogue is split into pairs, and each car owned beyond the first
  // uses up one pair. Seven cars make three pairs, so with four owned 3 >= 3 ends the offers.
  if (owned - 1 >= (count - 1) / 2) return false;
  // With one car owned, indices 1 and 2 are offered; with two, 3 and 4; with three, 5 and 6. Only
  // the number owned counts, not which cars, so this relies on catalogue order. With none owned
  // the result would be -1, hence the clamp to 0.
  const int skip = std::max(0, 2 * owned - 1);
  for (int i = skip; i < count && i < skip + 2; ++i) carIds.push_back(cars[static_cast<size_t>(i)].ID());
  return true;
}

int UnlockCommonHelper::GetMaxUnlockPriorityOfProgressUnlockableItems(bool withOverrides) {
  return MaxUnlockPriority(The::RewardsAndProgressionParameters().ProgressRewards, withOverrides);
}

// This one reads the chest list. Without overrides the result is simply its entry count.
int UnlockCommonHelper::GetMaxUnlockPriorityOfCheckUnlockableItems(bool withOverrides) {
  return MaxUnlockPriority(The::RewardsAndProgressionParameters().ChestRewards, withOverrides);
}

const CarTier* UnlockCommonHelper::GetCarTierCurrent() {
  const int carId = The::PlayerProfile()->SelectedCarID();
  const Car* car = The::CarsBank().GetItemT(carId);
  // Callers must handle null, which covers an unknown selected car and a car without tiers. The
  // tier count is tested before GetTier is asked for one.
  if (car == nullptr || car->TierCount() == 0) return nullptr;
  // The pointer refers to a tier held by the catalogue's car, so the caller does not own it.
  return &car->GetTier(UpgradeCarHelper::GetCarTierLevelCurrent(carId));
}

bool UnlockCommonHelper::AnyUnlockableCar(UnlockSource source) {
  return AnyUnlockableOfType(EUnlockableItemType::Car, source);
}
bool UnlockCommonHelper::AnyUnlockableTire(UnlockSource source) {
  return AnyUnlockableOfType(EUnlockableItemType::Tire, source);
}
bool UnlockCommonHelper::AnyUnlockableSkin(UnlockSource source) {
  return AnyUnlockableOfType(EUnlockableItemType::Skin, source);
}
bool UnlockCommonHelper::AnyUnlockableNeon(UnlockSource source) {
  return AnyUnlockableOfType(EUnlockableItemType::Neon, source);
}

bool UnlockCommonHelper::AnyUnlockable(UnlockSource source) {
  // Stops at the first type with something locked, so the later lists are built only when the
  // earlier ones are empty.
  return AnyUnlockableCar(source) || AnyUnlockableTire(source) || AnyUnlockableSkin(source) ||
         AnyUnlockableNeon(source);
}

}  // namespace game
