#include "game/flow/main_scene.h"

#include "engine/core/engine.h"

namespace game {

void RegisterMainScene() {
  engine::Engine::Current().RegisterSceneBuilder(kMainSceneName, [](engine::Scene&) {});
}

}  // namespace game
