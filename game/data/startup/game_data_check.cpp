/*
 * Checks in two passes that the needed resources can be located: first three fixed files, then the
 * prefab of every configured level. Misses gather in one list, so a single error line reports them
 * together.
 */
#include "game/data/startup/game_data_check.h"

#include <string>
#include <vector>

#include "framework/sound/sound_params_asset.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/parameters/constants.h"

namespace game {

namespace {

void RequireFile(const engine::ResourceStore& store, const std::string& path, std::vector<std::string>& missing) {
  // The file is only located, not opened, so its content is not checked here.
  if (store.Locate(path, {".json"}).empty()) missing.push_back(path);
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  // The separator goes in only once there is text: "a" and "b" give "a, b", and an empty list
  // gives an empty string.
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

bool CheckGameData(engine::ResourceStore& store) {
  std::vector<std::string> missing;
  RequireFile(store, LevelsConfig::kResourcePath, missing);
  RequireFile(store, CarBank::kResourcePath, missing);
  RequireFile(store, framework::SoundParamsAsset::kResourcePath, missing);
  // The level list is read only once its own file is known to exist, so a missing catalogue is
  // reported without any level files.
  if (missing.empty()) {
    const LevelsConfig& levels = LevelsConfig::Instance();
    // An empty cycle is a failure too, as the loop below would find nothing to miss.
    if (levels.LevelsCount() == 0) missing.push_back(std::string(LevelsConfig::kResourcePath) + " (no levels)");
    for (int i = 0; i < levels.LevelsCount(); ++i)
      RequireFile(store, Constants::LevelPrefabsFolderPath + levels.GetLevelConfigByIndex(i).levelPrefabName, missing);
  }
  if (missing.empty()) return true;
  const engine::AssetRoots& roots = store.roots();
  engine::Log::Error(engine::Format("The game's data is missing: {0}. Looked in \"{1}\" and \"{2}\".", Join(missing),
                                    roots.generated.string(), roots.source.string()));
  return false;
}

}  // namespace game
