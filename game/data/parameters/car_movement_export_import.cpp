/*
 * Copies top speeds and speed range multipliers between a JSON text and the movement assets named
 * by path. Export reads the assets into plain records; import checks the whole text first and only
 * then writes to the assets, so a refused text changes nothing. Opponent variants are matched by
 * position, which is why a path that fails to load keeps its place as a null.
 */
#include "game/data/parameters/car_movement_export_import.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "game/data/parameters/data_asset.h"
#include "game/data/parameters/remote_json_import.h"

namespace game {

namespace {

CarMovementParameters* LoadMovementParameters(const std::string& path) {
  auto* parameters = engine::ResourceStore::Current().LoadData<CarMovementParameters>(path);
  if (parameters == nullptr)
    engine::Log::Error(engine::Format("Can't load CarMovementParameters \"{0}\"", path));
  return parameters;
}

// For a null asset the record keeps its initial top speed of 260, so the exported list still has
// one entry per path.
CarMoveData ExportOne(const CarMovementParameters* parameters) {
  CarMoveData data;
  if (parameters != nullptr) data.MaxSpeed = parameters->MaxSpeedKMPerHour;
  // Written as 1 whatever multiplier was last applied; the asset's own is not read back.
  data.SpeedRangeMultiplier = 1.0f;
  return data;
}

// A null asset is skipped, so one bad path does not stop the others from being updated.
void ApplyOne(const CarMoveData& data, CarMovementParameters* parameters) {
  if (parameters == nullptr) return;
  parameters->MaxSpeedKMPerHour = data.MaxSpeed;
  parameters->SetSpeedRangeMultiplier(data.SpeedRangeMultiplier);
}

// The isfinite test is needed for infinity, which would pass the comparison with 0; NaN fails
// both.
bool IsFinitePositive(float value) { return std::isfinite(value) && value > 0.0f; }

bool IsValid(const CarMoveData& data) {
  return IsFinitePositive(data.MaxSpeed) && IsFinitePositive(data.SpeedRangeMultiplier);
}

}  // namespace

CarMovementExportImport& CarMovementExportImport::Instance() {
  return DataAssetInstance<CarMovementExportImport>::Get(kResourcePath);
}

CarMovementParameters* CarMovementExportImport::PlayerParameters() const { return LoadMovementParameters(Player); }

std::vector<CarMovementParameters*> CarMovementExportImport::BotVariantParameters() const {
  std::vector<CarMovementParameters*> out;
  out.reserve(BotVariants.size());
  // Nulls are pushed as well. Dropping them would shift later variants onto the wrong entries of
  // the text.
  for (const std::string& path : BotVariants) out.push_back(LoadMovementParameters(path));
  return out;
}

std::string CarMovementExportImport::ExportToJson() const {
  CarMoveDataAll all;
  all.Player = ExportOne(PlayerParameters());
  for (const CarMovementParameters* bot : BotVariantParameters()) all.BotVariants.push_back(ExportOne(bot));
  return engine::ToJson(all);
}

void CarMovementExportImport::ImportFromJson(std::string_view json) {
  CarMoveDataAll all;
  if (!ReadRemoteJson(json, kRemoteKey, all)) return;
  // Every entry is checked, including those beyond the number of known variants. An empty variant
  // list passes, and then only the player's asset is changed.
  const bool valid = IsValid(all.Player) && std::all_of(all.BotVariants.begin(), all.BotVariants.end(), IsValid);
  if (!valid) {
    RefuseRemoteText(kRemoteKey, "every MaxSpeed and SpeedRangeMultiplier must be a finite number above 0");
    return;
  }
  ApplyOne(all.Player, PlayerParameters());
  const std::vector<CarMovementParameters*> bots = BotVariantParameters();
  // The shorter list decides: with two paths and three entries the first two are applied and the
  // third is ignored; with three paths and two entries the third asset keeps its values.
  const size_t count = std::min(bots.size(), all.BotVariants.size());
  for (size_t i = 0; i < count; ++i) ApplyOne(all.BotVariants[i], bots[i]);
}

}  // namespace game
