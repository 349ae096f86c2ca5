/*
 * Turns the level cycle into a list of level names and rebuilds it from such a list. Only names
 * travel in the text, so an import can reorder, repeat or drop levels the cycle already holds, but
 * cannot alter a level's settings.
 */
#include "game/data/catalogues/levels_config.h"

#include <algorithm>

#include "engine/serialize/record.h"
#include "game/data/parameters/data_asset.h"
#include "game/data/parameters/remote_json_import.h"

namespace game {

std::vector<LevelConfig> LevelsDataAll::ToLevelConfigs(const std::vector<LevelConfig>& current) const {
  std::vector<LevelConfig> levels;
  for (const LevelData& data : LevelDatas) {
    // With levels A, B, C held and the names C, X, A given, the result is C, A: X matches nothing
    // and is skipped.
    const auto level = std::find_if(current.begin(), current.end(), [&](const LevelConfig& config) {
      return config.levelPrefabName == data.LevelPrefabName;
    });
    if (level != current.end()) levels.push_back(*level);
  }
  return levels;
}

LevelsConfig& LevelsConfig::Instance() { return DataAssetInstance<LevelsConfig>::Get(kResourcePath); }

std::string LevelsConfig::ExportToJson() const {
  LevelsDataAll all;
  for (const LevelConfig& level : m_LevelConfigs) all.LevelDatas.push_back({level.levelPrefabName});
  return engine::ToJson(all);
}

void LevelsConfig::ImportFromJson(std::string_view json) {
  LevelsDataAll all;
  if (!ReadRemoteJson(json, kRemoteKey, all) || all.LevelDatas.empty()) return;
  std::vector<LevelConfig> levels = all.ToLevelConfigs(m_LevelConfigs);
  // none_of is true for an empty list, so a text whose names all fail to match is refused here
  // too, not only one that leaves nothing but boss levels.
  if (std::none_of(levels.begin(), levels.end(), [](const LevelConfig& level) { return !level.bossLevel; })) {
    RefuseRemoteText(kRemoteKey, "it names no common level of the game");
    return;
  }
  // Reached only after the checks, so a refused text leaves the cycle as it was. The old elements
  // go away here: a reference taken earlier from GetLevelConfigByIndex must not be used
  // afterwards.
  m_LevelConfigs = std::move(levels);
}

}  // namespace game
