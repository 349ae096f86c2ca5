/*
 * Brings up the services a race needs, then the main scene, then the first level, each step
 * relying on those before it. The ticker, the update layers and the sound manager are reused when
 * they already exist. The destructor clears the running level and takes the input controller off
 * its update layer, but leaves the shared managers in place.
 */
#include "game/flow/flow_session.h"

#include "engine/core/engine.h"
#include "framework/sound/sound_manager.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "framework/update/updates_system.h"
#include "framework/vfx/vfx_manager.h"
#include "game/data/the.h"
#include "game/flow/level/level.h"
#include "game/flow/level/level_changer.h"
#include "game/flow/level/level_setup_utility.h"
#include "game/flow/main_scene.h"
#include "game/flow/race_components.h"
#include "game/flow/sound/game_music_player.h"
#include "game/race/input/input_controller.h"
#include "game/race/input/player_car_control_input_module.h"

namespace game {

FlowSession::FlowSession(int firstLevelIndex) {
  framework::UpdatesSystem* ticker = framework::UpdatesSystem::CreateInstanceIfNone(false);
  if (framework::UpdateLayersManager::Instance() == nullptr) framework::UpdateLayersManager::Create(*ticker);
  // The updater comes from the update layers, so the layers manager has to exist by now.
  if (framework::SoundManager::Instance() == nullptr)
    framework::SoundManager::Create(framework::GetUpdater(framework::EUpdateLayer::Sounds));
  framework::VFXManager::CreateOnEffectsLayer();
  framework::AddToUpdate(framework::EUpdateLayer::Input, &InputController::Instance());
  PlayerProfile::Load();
  PlayerSettings::Load();
  GameMusicPlayer::Instance();  // the race theme from LevelStarting, faded at LevelCompleted
  RegisterRaceComponents();
  BuildMainSceneWorld(engine::Engine::Current().activeScene());
  // Comes after the profile load, so the given index wins over the saved one; the default -1 keeps
  // the saved index.
  if (firstLevelIndex >= 0) LevelChanger::Instance().SetCurrentLevelIndex(firstLevelIndex);
  LevelSetupUtility::PerfromInitialSetup();
}

FlowSession::~FlowSession() {
  if (Level* level = Level::Current()) level->Clear();
  InputController::Instance().SetIsActive(false);
  framework::RemoveFromUpdate(framework::EUpdateLayer::Input, &InputController::Instance());
}

}  // namespace game
