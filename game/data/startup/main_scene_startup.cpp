#include "game/data/startup/main_scene_startup.h"

#include "engine/core/engine.h"
#include "game/flow/level/level_setup_utility.h"

namespace game {

void MainSceneStartup::Start() {
  engine::Engine& engine = engine::Engine::Current();
  subscription = engine.sceneLoaded.Subscribe(
      [self = shared_from_this()](engine::Scene& scene, engine::LoadSceneMode) { self->OnSceneLoaded(scene); });
  engine.LoadScene(mainSceneName, engine::LoadSceneMode::Single);
}

void MainSceneStartup::OnSceneLoaded(const engine::Scene& scene) {
  if (scene.name() != mainSceneName) return;
  // The notification runs a copy of the handler, so this object lives until the call returns.
  engine::Engine::Current().sceneLoaded.Unsubscribe(subscription);
  engine::Engine::Guard("MainSceneStartup.OnSceneLoaded", [] { LevelSetupUtility::PerfromInitialSetup(); });
}

}  // namespace game
