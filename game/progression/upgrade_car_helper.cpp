/*
 * Combines a car's saved tier and levels with the stage lists of its catalogue entry, and spends
 * currency to raise them. The getters go through a few helpers that clamp saved numbers into the
 * lists, so stale values cannot index outside them. An upgrade checks first, then pays if there is
 * a price, stores, saves and raises its event last, so listeners see the finished state. Prizes
 * are worked out from the sum of the levels each time and leave no record of their own.
 */
#include "game/progression/upgrade_car_helper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/unlock_common_helper.h"

namespace game {

namespace {

// Shared fallbacks for the functions that return references: they outlive the call, which a local
// list or stage would not.
const std::vector<SpecUpgradeStage> kNoStages;
const SpecUpgradeStage kZeroStage;

void RequireSpec(Spec spec) {
  if (framework::FindEnumMember(spec) == nullptr) throw std::out_of_range("spec");
}

// The catalogue car; null (logged) when unknown or when it has no tier to read.
const Car* FindCar(int carId) {
  const Car* car = The::CarsBank().GetItemT(carId);
  // A car without tiers is treated as unknown, because the code below uses TierCount() - 1 as a
  // last index and as the upper bound of a clamp, and it would be -1.
  if (car != nullptr && car->TierCount() == 0) {
    engine::Log::Error(engine::Format("Car {0} has no tiers; it cannot be upgraded", carId));
    return nullptr;
  }
  return car;
}

CarUpgradeState& StateOf(int carId) { return The::PlayerProfile()->CarUpgradeData().GetCarUpgradeState(carId); }

// Returns a reference so one mapping serves both reading and writing. Handling is kept in
// weightLevel; the pairs must stay in step with StagesOf, or a level would index another spec's
// list.
int& SavedLevel(CarUpgradeState& state, Spec spec) {
  switch (spec) {
    case Spec::Handling:
      return state.weightLevel;
    case Spec::TopSpeed:
      return state.maxSpeedLevel;
    case Spec::Acceleration:
      return state.accelerationLevel;
  }
  throw std::out_of_range("spec");
}

const std::vector<SpecUpgradeStage>& StagesOf(const CarTier& tier, Spec spec) {
  switch (spec) {
    case Spec::Handling:
      return tier.HandlingUpgradeValues;
    case Spec::TopSpeed:
      return tier.MaxSpeedUpgradeValues;
    case Spec::Acceleration:
      return tier.AccelerationUpgradeValues;
  }
  throw std::out_of_range("spec");
}

// Stage lists hold at least stage 0; an empty one reads as that single zero stage.
int LastLevel(const std::vector<SpecUpgradeStage>& stages) { return std::max(0, static_cast<int>(stages.size()) - 1); }

const SpecUpgradeStage& StageAt(const std::vector<SpecUpgradeStage>& stages, int level) {
  if (stages.empty()) return kZeroStage;
  // With four stages, level 7 reads stage 3 and level -1 reads stage 0.
  return stages[static_cast<size_t>(std::clamp(level, 0, LastLevel(stages)))];
}

// Needs a car with at least one tier, which FindCar ensures. With three tiers, a saved tier of 5
// reads as 2; the saved value itself is not corrected.
int CurrentTierOf(const Car& car) { return std::clamp(StateOf(car.ID()).carTier, 0, car.TierCount() - 1); }

const CarTier& CurrentTier(const Car& car) { return car.GetTier(CurrentTierOf(car)); }
const CarTier& MaxTier(const Car& car) { return car.GetTier(car.TierCount() - 1); }

const std::vector<SpecUpgradeStage>& CurrentStages(int carId, Spec spec) {
  // Checked before the car, so a bad spec throws even when the car is unknown.
  RequireSpec(spec);
  const Car* car = FindCar(carId);
  return car != nullptr ? StagesOf(CurrentTier(*car), spec) : kNoStages;
}

// The prize's target level sum.
int PrizeTarget(const CarUpgradePrize& prize, int maxLevelSum) {
  // A last-stage prize follows the length of the stage lists instead of a fixed number: three
  // lists of four stages each give a target of 3 + 3 + 3 = 9.
  return prize.LastStage ? maxLevelSum : prize.StageIndex;
}

}  // namespace

const CarUpgradePrize& UpgradeCarHelper::CarUpgradePrizeDefault() {
  static const CarUpgradePrize prize{CarUpgradePrize::PrizeType::Car, 1, true, 1};
  return prize;
}

int UpgradeCarHelper::GetCarTierLevelCurrent(int carId) {
  const Car* car = FindCar(carId);
  return car != nullptr ? CurrentTierOf(*car) : 0;
}

int UpgradeCarHelper::GetCarTierLevelMax(int carId) {
  const Car* car = FindCar(carId);
  return car != nullptr ? car->TierCount() - 1 : 0;
}

// An unknown car compares 0 with 0 and so counts as being at its last tier, which makes
// TryUpgradeTier refuse it.
bool UpgradeCarHelper::IsCarTierMax(int carId) { return GetCarTierLevelCurrent(carId) == GetCarTierLevelMax(carId); }

int UpgradeCarHelper::GetCarTierLevelNext(int carId) {
  const int current = GetCarTierLevelCurrent(carId);
  return IsCarTierMax(carId) ? current : current + 1;
}

int UpgradeCarHelper::GetSpecLevelCurrent(int carId, Spec spec) {
  const std::vector<SpecUpgradeStage>& stages = CurrentStages(carId, spec);
  // Leaves before StateOf, so asking about an unknown car does not create a saved state for it.
  if (stages.empty()) return 0;
  return std::clamp(SavedLevel(StateOf(carId), spec), 0, LastLevel(stages));
}

const std::vector<SpecUpgradeStage>& UpgradeCarHelper::GetAllUpgradeStagesCurrent(int carId, Spec spec) {
  return CurrentStages(carId, spec);
}

// Reads the car's last tier whatever tier it is on now, unlike GetAllUpgradeStagesCurrent.
const std::vector<SpecUpgradeStage>& UpgradeCarHelper::GetAllUpgradeStagesMax(int carId, Spec spec) {
  RequireSpec(spec);
  const Car* car = FindCar(carId);
  return car != nullptr ? StagesOf(MaxTier(*car), spec) : kNoStages;
}

int UpgradeCarHelper::GetSpecLevelMax(int carId, Spec spec) { return LastLevel(CurrentStages(carId, spec)); }

// An empty stage list, including that of an unknown car, compares 0 with 0 and counts as finished.
// Its cost is then kNoUpgradeCost and TryUpgradeSpec refuses.
bool UpgradeCarHelper::IsSpecMax(int carId, Spec spec) {
  return GetSpecLevelCurrent(carId, spec) == GetSpecLevelMax(carId, spec);
}

bool UpgradeCarHelper::IsAllSpecMax(int carId) {
  return std::all_of(std::begin(kSpecs), std::end(kSpecs), [carId](Spec spec) { return IsSpecMax(carId, spec); });
}

int UpgradeCarHelper::GetSpecLevelNext(int carId, Spec spec) {
  const int current = GetSpecLevelCurrent(carId, spec);
  return IsSpecMax(carId, spec) ? current : current + 1;
}

std::span<const Spec> UpgradeCarHelper::GetAllSpecs() { return kSpecs; }

// Levels 2, 1 and 3 give 6. The sum covers the current tier only and falls back when the tier goes
// up, since the levels are reset.
int UpgradeCarHelper::GetAllSpecLevelSumCurrent(int carId) {
  int sum = 0;
  for (Spec spec : kSpecs) sum += GetSpecLevelCurrent(carId, spec);
  return sum;
}

int UpgradeCarHelper::GetAllSpecLevelSumMax(int carId) {
  int sum = 0;
  for (Spec spec : kSpecs) sum += GetSpecLevelMax(carId, spec);
  return sum;
}

int UpgradeCarHelper::GetSpecValueCurrent(int carId, Spec spec) {
  return StageAt(CurrentStages(carId, spec), GetSpecLevelCurrent(carId, spec)).Value;
}

int UpgradeCarHelper::GetSpecValueNext(int carId, Spec spec) {
  return StageAt(CurrentStages(carId, spec), GetSpecLevelNext(carId, spec)).Value;
}

int UpgradeCarHelper::GetSpecValueMax(int carId, Spec spec) {
  const std::vector<SpecUpgradeStage>& stages = GetAllUpgradeStagesMax(carId, spec);
  return StageAt(stages, LastLevel(stages)).Value;
}

int UpgradeCarHelper::GetSpecValueMaxForAll(Spec spec) {
  RequireSpec(spec);
  // Lets the first car's value replace the initial 0, so values of -5 and -2 give -2 and not 0.
  bool any = false;
  int max = 0;
  for (const Car& car : The::CarsBank().ItemsT()) {
    if (car.TierCount() == 0) continue;
    const std::vector<SpecUpgradeStage>& stages = StagesOf(MaxTier(car), spec);
    const int value = StageAt(stages, LastLevel(stages)).Value;
    max = any ? std::max(max, value) : value;
    any = true;
  }
  return max;
}

int UpgradeCarHelper::GetSpecUpgradeCost(int carId, Spec spec) {
  if (IsSpecMax(carId, spec)) return kNoUpgradeCost;
  // The price is stored on the stage being reached, not the one being left: at level 1 of four
  // stages this reads stage 2.
  return StageAt(CurrentStages(carId, spec), GetSpecLevelNext(carId, spec)).Cost;
}

int UpgradeCarHelper::GetMinSpecUpgradeCost(int carId) {
  // The largest int is a neutral start for the minimum, and it remains the answer when no spec has
  // a next stage.
  int min = kNoUpgradeCost;
  for (Spec spec : kSpecs) min = std::min(min, GetSpecUpgradeCost(carId, spec));
  return min;
}

int UpgradeCarHelper::GetSpecUpgradePremiumCost(int carId, Spec spec) {
  if (IsSpecMax(carId, spec)) return kNoUpgradeCost;
  return StageAt(CurrentStages(carId, spec), GetSpecLevelNext(carId, spec)).PremiumCost;
}

bool UpgradeCarHelper::IsCarUpgradable(int carId) {
  const Car* car = FindCar(carId);
  return car != nullptr && car->TierCount() > 1;
}

bool UpgradeCarHelper::IsCarFullUpgraded(int carId) { return IsCarTierMax(carId) && IsAllSpecMax(carId); }

bool UpgradeCarHelper::TryUpgradeSpec(int carId, Spec spec) {
  // Also turns away an unknown car, whose specs all read as finished.
  if (IsSpecMax(carId, spec)) return false;
  const int level = GetSpecLevelNext(carId, spec);
  const SpecUpgradeStage& stage = StageAt(CurrentStages(carId, spec), level);
  PlayerProfile& profile = *The::PlayerProfile();
  // Both balances are tested before either is touched, so a short premium balance cannot leave the
  // soft currency already spent.
  if (profile.CurrencyAmount() < stage.Cost || profile.PremiumCurrencyAmount() < stage.PremiumCost) return false;
  if (stage.Cost > 0) profile.SpendCurrency(stage.Cost, ECurrencyOutcomeSource::CarUpgrade);
  if (stage.PremiumCost > 0) profile.SpendPremiumCurrency(stage.PremiumCost, EPremiumCurrencyOutcomeSource::CarUpgrade);
  SetSpecLevelCurrent(carId, spec, level);
  profile.Save();
  The::EventManager().CarSpecUpgraded.Invoke(carId, spec, level);
  return true;
}

bool UpgradeCarHelper::TryUpgradeTier(int carId) {
  // Both tests are needed: the first makes the player finish the current tier, the second keeps
  // the new index inside the car's tier list.
  if (!IsAllSpecMax(carId) || IsCarTierMax(carId)) return false;
  // Built from the clamped tier, not the raw saved one, so a saved -1 reads as 0 and moves to 1.
  const int tier = GetCarTierLevelCurrent(carId) + 1;
  CarUpgradeState& state = StateOf(carId);
  state.carTier = tier;
  // The levels index the stage lists of the current tier; kept as they were, they would count as
  // stages already reached in the new one.
  state.ResetStatsForTier();
  The::PlayerProfile()->Save();
  The::EventManager().CarTierLevelUpgraded.Invoke(carId, tier);
  return true;
}

void UpgradeCarHelper::SetSpecLevelCurrent(int carId, Spec spec, int level) {
  RequireSpec(spec);
  // Stops a write for an unknown car from creating a state. The level is stored as given, and the
  // getters clamp it when reading.
  if (FindCar(carId) == nullptr) return;
  SavedLevel(StateOf(carId), spec) = level;
}

std::vector<CarUpgradePrize> UpgradeCarHelper::GetUpgradePrizesCurrent(int carId, bool excludeBelowCurrentLevelSum) {
  const Car* car = FindCar(carId);
  if (car == nullptr) return {};
  // A copy, since entries are added and removed below and the catalogue's own list must stay as it
  // is.
  std::vector<CarUpgradePrize> prizes = CurrentTier(*car).UpgradePrizes;
  const auto isCarPrize = [](const CarUpgradePrize& prize) { return prize.Type == CarUpgradePrize::PrizeType::Car; };
  std::vector<int> shopCars;
  // The default prize is added only if the tier has no Car prize of its own. The shop query comes
  // last, so it runs only when the cheaper tests pass.
  if (IsCarTierMax(carId) && std::none_of(prizes.begin(), prizes.end(), isCarPrize) &&
      UnlockCommonHelper::AnyLockedCarsForShop(shopCars))
    prizes.push_back(CarUpgradePrizeDefault());
  if (excludeBelowCurrentLevelSum) {
    const int sum = GetAllSpecLevelSumCurrent(carId);
    const int maxSum = GetAllSpecLevelSumMax(carId);
    std::erase_if(prizes, [sum, maxSum](const CarUpgradePrize& prize) {
      // A prize due exactly now counts as passed: at sum 3, one with StageIndex 3 is dropped.
      // CanClaimUpgradePrize therefore asks for the unfiltered list.
      return prize.LastStage ? sum == maxSum : sum >= prize.StageIndex;
    });
  }
  std::erase_if(prizes, [&isCarPrize](const CarUpgradePrize& prize) { return !isCarPrize(prize); });
  return prizes;
}

bool UpgradeCarHelper::CanClaimUpgradePrize(int carId, CarUpgradePrize& prize) {
  const int sum = GetAllSpecLevelSumCurrent(carId);
  const int maxSum = GetAllSpecLevelSumMax(carId);
  for (const CarUpgradePrize& candidate : GetUpgradePrizesCurrent(carId, false)) {
    // Equality, not "at least": with a target of 4 the prize is offered at sum 4 and no longer at
    // 5. The sum rises by one with each spec upgrade, so a target is not jumped over. Asking again
    // at the same sum finds the same prize.
    if (PrizeTarget(candidate, maxSum) != sum) continue;
    prize = candidate;
    return true;
  }
  return false;
}

bool UpgradeCarHelper::TryClaimUpgradePrize(int carId, CarUpgradePrize& prize) {
  return CanClaimUpgradePrize(carId, prize);
}

bool UpgradeCarHelper::AnyUpgradableCar(int& carID) {
  carID = -1;
  const UnlockedItemData& owned = The::PlayerProfile()->CarDatas();
  for (const Car& car : The::CarsBank().ItemsT()) {
    if (!owned.IsReceived(car.ID()) || !IsCarUpgradable(car.ID()) || IsCarFullUpgraded(car.ID())) continue;
    carID = car.ID();
    return true;
  }
  return false;
}

bool UpgradeCarHelper::TrySelectCarForUpgrade(int& carID) {
  const int selected = The::PlayerProfile()->SelectedCarID();
  // When this test fails, AnyUpgradableCar takes over and sets carID to -1 if it finds nothing.
  if (IsCarUpgradable(selected) && !IsCarFullUpgraded(selected)) {
    carID = selected;
    return true;
  }
  return AnyUpgradableCar(carID);
}

}  // namespace game
