#pragma once
// The scene the game plays in, "MainScene": the race camera (animator, blur, interpolated between
// physics steps), the sun and the windows. Start-up loads it by name once the boot work is done;
// the first level is built into it by LevelSetupUtility::PerfromInitialSetup.
namespace engine {
class Scene;
}

namespace game {

inline constexpr const char* kMainSceneName = "MainScene";

// Registers the race's components and the builder of "MainScene" with the current engine.
void RegisterMainScene();
// What the builder puts into the scene; needs the update layers.
void BuildMainScene(engine::Scene& scene);

}  // namespace game
