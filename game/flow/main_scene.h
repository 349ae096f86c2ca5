#pragma once
// The scene the game plays in, "MainScene": the race camera (animator, blur, interpolated between
// physics steps), the sun and the windows. Start-up loads it by name once the boot work is done;
// the first level is built into it by LevelSetupUtility::PerfromInitialSetup.
namespace engine {
class Scene;
}

namespace game {

inline constexpr const char* kMainSceneName = "MainScene";

// Registers the race's and the UI's components and the builder of "MainScene" with the current engine.
void RegisterMainScene();
// The race's world: the camera, the sun, the windows' recording stand-in, in-game ads, the boss
// cut-scene. Headless sessions (tests, benchmarks, the race runner) play in this alone.
void BuildMainSceneWorld(engine::Scene& scene);
// What the builder puts into the scene: the world and the UI root with every window. Needs the
// update layers and the UI's components registered.
void BuildMainScene(engine::Scene& scene);

}  // namespace game
