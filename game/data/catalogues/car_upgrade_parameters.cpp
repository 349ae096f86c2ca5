/*
 * Copies prices and upgrade lists out of the car bank and writes them back. Entries are matched to
 * cars by ID and tiers by position. Before ToCarBank, the importer asks WouldEmptyAStageList,
 * which walks the same cars and tiers that would be written; ToCarBank itself does not test for
 * empty lists.
 */
#include "game/data/catalogues/car_upgrade_parameters.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/catalogues/car_bank.h"

namespace game {

namespace {

// Logged texts as the tools that read our logs expect them, byte for byte (UTF-8; the first word of
// the second ends in a Latin "e").
constexpr const char* kUnknownCarError = "Не существует машины с ID [{0}]";
// Placeholder 2 takes the car's own tier count and 3 the count in the text.
constexpr const char* kTierCountError = "Неправильноe количество тиров в данных о машине [name: {0} id: {1}]! Должно быть [{2}] вместо [{3}]";

Car* FindCar(std::vector<Car>& cars, int id) {
  for (Car& car : cars)
    if (car.ID() == id) return &car;
  return nullptr;
}

// Shared by the check and the write so that both cover the same tiers: a car with 3 tiers and an
// entry with 2 gives 2, and the third tier keeps its values.
size_t TiersToReplace(const Car& car, const CarParameters& entry) {
  return std::min(car.Tiers().size(), entry.Tiers.size());
}

}  // namespace

void CarUpgradeParameters::FromCarBank(const CarBank& bank) {
  Cars.clear();
  for (const Car& car : bank.ItemsT()) {
    CarParameters entry;
    entry.Id = car.ID();
    entry.Cost = car.cost;
    entry.PremiumCost = car.costPremium;
    // The braces fill CarTierParameters in declaration order. The three stage lists have the same
    // type, so a swapped pair would still compile.
    for (const CarTier& tier : car.Tiers())
      entry.Tiers.push_back({tier.HandlingUpgradeValues, tier.MaxSpeedUpgradeValues, tier.AccelerationUpgradeValues,
                             tier.UpgradePrizes});
    Cars.push_back(std::move(entry));
  }
}

bool CarUpgradeParameters::WouldEmptyAStageList(const CarBank& bank) const {
  const std::span<const Car> cars = bank.ItemsT();
  for (const CarParameters& entry : Cars) {
    const auto car = std::find_if(cars.begin(), cars.end(), [&](const Car& c) { return c.ID() == entry.Id; });
    // ToCarBank skips unknown cars as well, so their empty lists do no harm and must not refuse
    // the text.
    if (car == cars.end()) continue;
    for (size_t i = 0; i < TiersToReplace(*car, entry); ++i) {
      const CarTierParameters& tier = entry.Tiers[i];
      if (tier.HandlingUpgradeValues.empty() || tier.MaxSpeedUpgradeValues.empty() ||
          tier.AccelerationUpgradeValues.empty())
        return true;
    }
  }
  return false;
}

void CarUpgradeParameters::ToCarBank(CarBank& bank) const {
  for (const CarParameters& entry : Cars) {
    Car* car = FindCar(bank.Cars(), entry.Id);
    if (car == nullptr) {
      engine::Log::Error(engine::Format(kUnknownCarError, entry.Id));
      continue;
    }
    // A mismatch is only reported: the prices and the tiers both sides have are still applied.
    if (car->TierCount() != static_cast<int>(entry.Tiers.size()))
      engine::Log::Error(engine::Format(kTierCountError, car->carName, car->ID(), car->TierCount(), entry.Tiers.size()));
    car->cost = entry.Cost;
    car->costPremium = entry.PremiumCost;
    for (size_t i = 0; i < TiersToReplace(*car, entry); ++i) {
      CarTier& tier = car->Tiers()[i];
      const CarTierParameters& given = entry.Tiers[i];
      // Whole lists are replaced, not merged, so the number of stages can change. If two entries
      // share an ID, the later one wins.
      tier.AccelerationUpgradeValues = given.AccelerationUpgradeValues;
      tier.HandlingUpgradeValues = given.HandlingUpgradeValues;
      tier.MaxSpeedUpgradeValues = given.MaxSpeedUpgradeValues;
      tier.UpgradePrizes = given.UpgradePrizes;
    }
  }
}

}  // namespace game
