// The remote configuration: arbitrary texts for every key, applied in the start-up's order over
// the shipped assets, then the rules that read the retuned values. The input holds the texts one
// after another, split by the byte 0x1e; an absent text leaves its key alone. Whatever a text
// does, a retuned asset exports to a text that imports back to the same asset.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "game/data/profile/player_profile.h"
#include "game/data/the.h"
#include "game/progression/battle_pass_helper.h"
#include "game/progression/store_parameters.h"
#include "game/progression/unlock_chest_helper.h"
#include "game/progression/unlock_progress_helper.h"
#include "game/progression/upgrade_car_helper.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

struct RemoteKey {
  const char* name;
  std::function<void(std::string_view)> import;
  std::function<std::string()> exportText;
};

const std::vector<RemoteKey>& Keys() {
  static const std::vector<RemoteKey> keys = {
      {"store_parameters", [](std::string_view t) { game::StoreParameters::Instance().ImportFromJson(t); },
       [] { return game::StoreParameters::Instance().ExportToJson(); }},
      {"camera_parameters", [](std::string_view t) { game::CameraParameters::Instance().ImportFromJson(t); },
       [] { return game::CameraParameters::Instance().ExportToJson(); }},
      {"rewards_and_progression",
       [](std::string_view t) { game::RewardsAndProgressionGameParameters::Instance().ImportFromJson(t); },
       [] { return game::RewardsAndProgressionGameParameters::Instance().ExportToJson(); }},
      {"car_upgrades", [](std::string_view t) { game::CarBank::Instance().ImportFromJson(t); },
       [] { return game::CarBank::Instance().ExportToJson(); }},
      {"car_movements", [](std::string_view t) { game::CarMovementExportImport::Instance().ImportFromJson(t); },
       [] { return game::CarMovementExportImport::Instance().ExportToJson(); }},
      {"level_configs", [](std::string_view t) { game::LevelsConfig::Instance().ImportFromJson(t); },
       [] { return game::LevelsConfig::Instance().ExportToJson(); }},
  };
  return keys;
}

std::vector<std::string_view> SplitTexts(std::string_view input) {
  std::vector<std::string_view> texts;
  size_t start = 0;
  while (texts.size() < Keys().size()) {
    const size_t end = input.find('\x1e', start);
    texts.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return texts;
}

// What the race flow and the screens ask of the retuned values.
void AskTheRules() {
  for (const game::Car& car : game::The::CarsBank().Cars()) {
    const int id = car.ID();
    (void)game::UpgradeCarHelper::GetCarTierLevelMax(id);
    (void)game::UpgradeCarHelper::GetMinSpecUpgradeCost(id);
    (void)game::UpgradeCarHelper::IsCarFullUpgraded(id);
    (void)game::UpgradeCarHelper::GetUpgradePrizesCurrent(id, true);
    for (game::Spec spec : game::UpgradeCarHelper::GetAllSpecs()) {
      (void)game::UpgradeCarHelper::GetSpecValueCurrent(id, spec);
      (void)game::UpgradeCarHelper::GetSpecValueNext(id, spec);
      (void)game::UpgradeCarHelper::GetSpecUpgradePremiumCost(id, spec);
    }
  }
  (void)game::BattlePassHelper::CurrentProgress();
  (void)game::BattlePassHelper::UnlockNextStageCost();
  (void)game::BattlePassHelper::MinNotClaimedFreeStage();
  (void)game::UnlockProgressHelper::GetNextRewardItem();
  (void)game::UnlockChestHelper::GetNextRewardItem();
  const game::LevelsConfig& levels = game::LevelsConfig::Instance();
  for (int i = 0; i < levels.LevelsCount(); ++i) (void)levels.IsTutorialLevel(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnsureHeadlessEngine();
  // Every input starts from the shipped assets and a new profile.
  framework::StaticInstances::ResetForTests();
  engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
  game::PlayerProfile::Load();

  const std::string_view input = fuzz::Text(data, size);
  const std::vector<std::string_view> texts = SplitTexts(input);
  for (size_t i = 0; i < texts.size(); ++i) Keys()[i].import(texts[i]);
  AskTheRules();

  for (const RemoteKey& key : Keys()) {
    const std::string exported = key.exportText();
    key.import(exported);
    if (key.exportText() != exported)
      fuzz::Fail(std::string(key.name) + ": the exported text does not import back to the same values", input);
  }
  return 0;
}
