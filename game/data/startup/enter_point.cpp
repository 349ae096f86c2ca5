/*
 * Brings the game from launch to its main scene in two stages. OnCreate builds the update layers,
 * the managers and the saved records in one go; the coroutine it starts then waits for the SDK,
 * configures the game and loads the scene. Later steps rely on earlier ones, so both sequences
 * must keep their order.
 */
#include "game/data/startup/enter_point.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/sound/sound_manager.h"
#include "framework/timers/timers_manager.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/vfx/vfx_manager.h"
#include "framework/update/update_layers_manager.h"
#include "framework/update/updates_system.h"
#include "game/data/parameters/constants.h"
#include "game/data/profile/player_profile.h"
#include "game/data/settings/haptics_settings_output.h"
#include "game/data/settings/player_settings.h"
#include "game/data/settings/sound_manager_settings_output.h"
#include "game/data/startup/device_tier_resolver.h"
#include "game/data/startup/main_scene_startup.h"
#include "game/data/startup/zunder_app.h"
#include "game/data/startup/zunder_initializer.h"
#include "game/flow/level/idle_state_tutorial_activator.h"
#include "game/flow/level/level.h"
#include "game/flow/main_scene.h"
#include "game/flow/sound/game_music_player.h"
#include "game/progression/analytics/analytics_data_collector.h"
#include "game/progression/store_product_manager.h"
#include "game/race/input/input_controller.h"

namespace game {

using framework::EUpdateLayer;

void EnterPoint::Shutdown() {
  // With no current level there is nothing to clear.
  if (Level* level = Level::Current()) level->Clear();
}

EnterPoint& EnterPoint::Boot() {
  // The SDK is started before the component exists, because the component's routine polls the
  // SDK's initialised flag.
  ZunderApp::init();
  RegisterMainScene();
  return *engine::GameObject::Create(kObjectName)->AddComponent<EnterPoint>();
}

void EnterPoint::OnCreate() {
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  // The list owns its processes; one added here also holds back the start until it reports
  // completion.
  initializationProcesses.push_back(std::make_unique<ZunderInitializer>());

  // The layers must exist before the GetUpdater and AddToUpdate calls below, which look them up.
  framework::UpdateLayersManager::Create(*framework::UpdatesSystem::CreateInstanceIfNone(false));

  framework::SoundManager::Create(framework::GetUpdater(EUpdateLayer::Sounds));
  // Both outputs are connected before PlayerSettings::Load, whose first apply would otherwise skip
  // them.
  ConnectSoundManagerToSettings();
  ConnectHapticsToSettings();
  framework::VFXManager::CreateOnEffectsLayer();

  framework::AddToUpdate(EUpdateLayer::Input, &InputController::Instance());
  framework::AddToUpdate(EUpdateLayer::Common, &framework::TimersManager::EnsureInstanceCreated());

  // The saved records exist before any service reads them; the settings reach the sound at once.
  PlayerProfile::Load();
  PlayerSettings::Load();

  StartRoutine(InitializationRoutine());
}

bool EnterPoint::AllInitializationProcessesCompleted() const {
  // One unfinished process is enough to keep waiting; an empty list counts as complete.
  for (const auto& process : initializationProcesses)
    if (!process->IsInitializationProcessCompleted()) return false;
  return true;
}

engine::Routine EnterPoint::InitializationRoutine() {
  co_await engine::Wait::NextFrame();

  // The SDK only delays the start: after 8 s of game time the game goes on with what it has.
  float waited = 0.0f;
  // A first check before the loop lets an SDK that is already initialised go on without further
  // waiting.
  bool completed = AllInitializationProcessesCompleted();
  while (!completed) {
    waited += engine::Time::deltaTime();
    co_await engine::Wait::NextFrame();
    // At the limit the loop ends without another check, so completed stays false and the message
    // below is not logged.
    if (waited >= kMaxInitializationSeconds) break;
    completed = AllInitializationProcessesCompleted();
  }
  if (completed) engine::Log::Info("All Initialization Processes Completed");

  // The remote values are in place before anything below reads them.
  ZunderInitializer::ApplyRemoteConfigSettings();

  StoreProductManager::Instance();
  AnalyticsDataCollector::Instance();
  GameMusicPlayer::Instance();
  IdleStateTutorialActivator{};

  // Repeats the apply made during PlayerSettings::Load, now that the music player exists.
  PlayerSettingsSync::ApplySettings();
  // The tier sets the fixed step before CacheConstants keeps it.
  GameParametersByDeviceTierConfigurator::ResolveAndApplyGameParametersByDeviceTier();
  Constants::CacheConstants();

  // This pointer is temporary; the handler subscribed in Start holds the one that keeps the object
  // alive.
  std::make_shared<MainSceneStartup>(SceneToLoad)->Start();
}

}  // namespace game
