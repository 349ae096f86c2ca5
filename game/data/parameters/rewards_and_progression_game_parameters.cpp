/*
 * Gives access to the shared rewards record and lets a remote JSON text replace it. An import
 * parses into a separate record, checks that the race flow has what it needs, and only then moves
 * the result over the live data. A failure in either earlier step returns with the live data
 * untouched.
 */
#include "game/data/parameters/rewards_and_progression_game_parameters.h"

#include "engine/serialize/record.h"
#include "game/data/parameters/data_asset.h"
#include "game/data/parameters/remote_json_import.h"

namespace game {

namespace {

// Why the race flow could not run on this record; empty when it can.
std::string_view MissingEssentials(const RewardsAndProgressionGameParameters::Data& data) {
  if (data.CurrencyRewardByPlayerPlace.empty()) return "it has no CurrencyRewardByPlayerPlace";
  if (data.Bosses.empty()) return "it has no Bosses";
  // The empty test must come first, since front() on an empty vector is undefined. Only the first
  // season counts: if it has no stages the text is refused, even when the second season has some.
  if (data.BattlePassSeasons.empty() || data.BattlePassSeasons.front().Stages.empty())
    return "it has no BattlePassSeasons with Stages";
  return {};
}

}  // namespace

RewardsAndProgressionGameParameters& RewardsAndProgressionGameParameters::Instance() {
  return DataAssetInstance<RewardsAndProgressionGameParameters>::Get(kResourcePath);
}

std::string RewardsAndProgressionGameParameters::ExportToJson() const { return engine::ToJson(data); }

void RewardsAndProgressionGameParameters::ImportFromJson(std::string_view json) {
  Data fresh;
  if (!ReadRemoteJson(json, kRemoteKey, fresh)) return;
  if (const std::string_view missing = MissingEssentials(fresh); !missing.empty()) {
    RefuseRemoteText(kRemoteKey, missing);
    return;
  }
  data = std::move(fresh);
}

}  // namespace game
