/*
 * Tells the start-up when the publisher SDK is ready and copies the SDK's remote configuration
 * into the singletons that hold the game's tuning. EnterPoint polls the first part and then calls
 * the second once, even if the wait ran out.
 */
#include "game/data/startup/zunder_initializer.h"

#include "engine/core/engine.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "game/progression/store_parameters.h"
#include "sdk/publisher/zunder.h"

namespace game {

bool ZunderInitializer::IsInitializationProcessCompleted() const { return sdk::publisher::Zunder::IsInitialized(); }

void ZunderInitializer::ApplyRemoteConfigSettings() {
  // Every step below reads through this one reference, captured by its lambda, so the steps have
  // to run before this function returns.
  const sdk::publisher::ZunderGameConfig& remote = sdk::publisher::Zunder::GameConfig();
  // The remote switch is numeric: 0 turns the adverts off and any other value turns them on.
  engine::Engine::Guard("remote ingame_ads_enabled",
                        [&] { GlobalGameParameters::Instance().EnableInGameAds = remote.ingame_ads_enabled != 0; });
  engine::Engine::Guard("remote store_parameters", [&] { StoreParameters::Instance().ImportFromJson(remote.store_parameters); });
  // This writes to the same record as the adverts switch but has its own guard, so a failure in
  // one doesn't stop the other.
  engine::Engine::Guard("remote race_start_countdown_enabled", [&] {
    GlobalGameParameters::Instance().RaceStartCountdownEnabled = remote.race_start_countdown_enabled != 0;
  });
  engine::Engine::Guard("remote car_movements",
                        [&] { CarMovementExportImport::Instance().ImportFromJson(remote.car_movements); });
  engine::Engine::Guard("remote camera_parameters",
                        [&] { CameraParameters::Instance().ImportFromJson(remote.camera_parameters); });
  engine::Engine::Guard("remote rewards_and_progression", [&] {
    RewardsAndProgressionGameParameters::Instance().ImportFromJson(remote.rewards_and_progression);
  });
  // The import changes the shared bank itself, so code that read car values before this step saw
  // the shipped ones.
  engine::Engine::Guard("remote car_upgrades", [&] { CarBank::Instance().ImportFromJson(remote.car_upgrades); });
  engine::Engine::Guard("remote level_configs", [&] { LevelsConfig::Instance().ImportFromJson(remote.level_configs); });
}

}  // namespace game
