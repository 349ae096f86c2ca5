/*
 * Looks up car tiers and moves prices and upgrade stages between the bank and JSON, with
 * CarUpgradeParameters as the form in between.
 */
#include "game/data/catalogues/car_bank.h"

#include "engine/serialize/record.h"
#include "game/data/catalogues/car_upgrade_parameters.h"
#include "game/data/parameters/data_asset.h"
#include "game/data/parameters/remote_json_import.h"

namespace game {

CarBank& CarBank::Instance() { return DataAssetInstance<CarBank>::Get(kResourcePath); }

std::vector<const CarTier*> CarBank::BaseCarTiers() const {
  std::vector<const CarTier*> tiers;
  // The pointers refer into the bank's own list, and a car without tiers throws here.
  for (const Car& car : cars) tiers.push_back(&car.BaseTier());
  return tiers;
}

const CarTier* CarBank::GetCarTier(int id, int tier) const {
  const Car* car = GetItemT(id);
  return car != nullptr ? &car->GetTier(tier) : nullptr;
}

std::string CarBank::ExportToJson() const {
  CarUpgradeParameters parameters;
  parameters.FromCarBank(*this);
  return engine::ToJson(parameters);
}

void CarBank::ImportFromJson(std::string_view json) {
  CarUpgradeParameters parameters;
  if (!ReadRemoteJson(json, kRemoteKey, parameters)) return;
  // This check comes before the first write, so a refused text leaves the whole bank as it was.
  if (parameters.WouldEmptyAStageList(*this)) {
    RefuseRemoteText(kRemoteKey, "a car tier would be left with an empty stage list");
    return;
  }
  parameters.ToCarBank(*this);
}

}  // namespace game
