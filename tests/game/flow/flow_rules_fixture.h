/*
 * Gives each test its own settings file and empty data files, then lets it fill in levels and
 * bosses through the setters. The constructor opens the store before it creates the profile, so
 * saves land in the temporary folder. Settings, catalogue and profile are shared statics, which is
 * why the accessors fetch them on each call and the destructor resets them.
 */
#pragma once
// The level and boss rules over a level list and boss list of the test's own, the saved profile in
// a settings file of a throw-away data folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialize/record.h"
#include "engine/storage/key_value_store.h"
#include "game/data/the.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"

namespace test {

// The name is a borrowed pointer, so the text has to live until SetLevels has used it.
struct LevelEntry {
  const char* name;
  bool boss;
};

class FlowRulesTest : public FrameworkTest {
 protected:
  FlowRulesTest() {
    // mkdtemp needs the six X at the end and writes the chosen name back into the string, which
    // therefore has to be modifiable.
    std::string pattern = (std::filesystem::temp_directory_path() / "flow-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dataFolder = pattern;
    OpenStore();
    // An empty object per file lets each load succeed without bringing in shipped values.
    for (const char* path : {"Data/CarsBank", "Data/CarTiresBank", "Data/CarSkinsBank", "Data/CarNeonsBank", "Data/BossBank",
                             "Parameters/RewardsAndProgressionParameters", "Parameters/GlobalGameParameters",
                             "LevelConfigs/RELEASE_LevelsConfig"})
      assets.Write(std::string(path) + ".json", "{}");
    game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());
  }
  ~FlowRulesTest() override {
    // The order matters: the statics go first, while the store they may use still exists, then the
    // store, and the folder last.
    framework::StaticInstances::ResetForTests();
    engine::KeyValueStore::SetShared(nullptr);
    std::filesystem::remove_all(dataFolder);
  }

  // The settings file, opened afresh (as a new start of the game would).
  void OpenStore() {
    // Only the store is replaced. The profile in memory stays as it is until a test loads it
    // again.
    engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(dataFolder / engine::KeyValueStore::kFileName));
  }

  void SetLevels(const std::vector<LevelEntry>& entries) {
    engine::Json levels = engine::Json::array();
    for (const LevelEntry& entry : entries) levels.push_back({{"levelPrefabName", entry.name}, {"bossLevel", entry.boss}});
    engine::FromJsonValue(engine::Json{{"m_LevelConfigs", levels}}, game::The::LevelsConfig());
  }

  // The rules' boss list and the catalogue are set separately, so a test can name a boss that has
  // no catalogue entry.
  void SetBosses(std::vector<game::BossSettings> bosses) { rewards().Bosses = std::move(bosses); }
  void SetBossCatalogue(const std::vector<game::EBoss>& types) {
    // Cleared first, so a call replaces the catalogue instead of adding to it.
    game::The::BossBank().Bosses.clear();
    for (game::EBoss type : types) {
      game::BossParameters boss;
      boss.Type = type;
      game::The::BossBank().Bosses.push_back(boss);
    }
  }

  game::PlayerProfile& profile() { return *game::The::PlayerProfile(); }
  game::BossGameData& boss() { return profile().BossData(); }
  game::RewardsAndProgressionGameParameters::Data& rewards() { return game::The::RewardsAndProgressionParameters(); }
  // Played levels as the profile counts them, saved.
  void SetPlayed(int count) {
    while (profile().CompletedLevelsCount() < count) profile().OnLevelCompleted(0);
  }
  // Reads the stored text, not the profile in memory, so it shows what a restart would find.
  std::string SavedProfile() { return engine::KeyValueStore::Shared().GetString(game::PlayerProfile::kSaveKey); }

  std::filesystem::path dataFolder;
  AssetFolder assets;
};

}  // namespace test
