#pragma once
// The ordered cycle of levels ("LevelConfigs/RELEASE_LevelsConfig"), reordered or thinned
// remotely by "level_configs".
#include <string>
#include <string_view>
#include <vector>

#include "game/data/catalogues/level_config.h"

namespace game {

struct LevelData {
  std::string LevelPrefabName;

  template <class V>
  void visit(V& v) {
    v("LevelPrefabName", LevelPrefabName);
  }
};

struct LevelsDataAll {
  std::vector<LevelData> LevelDatas;

  // For each name in order, the first level of `current` with that level object name; names
  // with no level are dropped, a name given twice gives the level twice.
  std::vector<LevelConfig> ToLevelConfigs(const std::vector<LevelConfig>& current) const;

  template <class V>
  void visit(V& v) {
    v("LevelDatas", LevelDatas);
  }
};

class LevelsConfig {
 public:
  static constexpr const char* kResourcePath = "LevelConfigs/RELEASE_LevelsConfig";
  static constexpr const char* kRemoteKey = "level_configs";
  static LevelsConfig& Instance();

  int LevelsCount() const { return static_cast<int>(m_LevelConfigs.size()); }
  const std::vector<LevelConfig>& LevelConfigs() const { return m_LevelConfigs; }
  // Callers pass 0 <= index < LevelsCount; another index throws rather than reading past the list.
  const LevelConfig& GetLevelConfigByIndex(int index) const { return m_LevelConfigs.at(static_cast<size_t>(index)); }
  bool IsTutorialLevel(int levelIndex) const { return GetLevelConfigByIndex(levelIndex).isTutorialLevel; }

  std::string ExportToJson() const;
  // An empty list in the text keeps the cycle; a text that would leave no common (non-boss)
  // level is refused, since the level flow needs one.
  void ImportFromJson(std::string_view json);

  template <class V>
  void visit(V& v) {
    v("m_LevelConfigs", m_LevelConfigs);
  }

 private:
  std::vector<LevelConfig> m_LevelConfigs;
};

}  // namespace game
