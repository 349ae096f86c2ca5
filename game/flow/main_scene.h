#pragma once
// The scene the game plays in, "MainScene": the race camera (animator, blur, first-person cockpit
// handler), the sun and the window controller. Start-up loads it by name once the boot work is
// done; the first level is built into it by LevelSetupUtility::PerfromInitialSetup.
namespace game {

inline constexpr const char* kMainSceneName = "MainScene";

// Registers the builder of "MainScene" with the current engine.
void RegisterMainScene();

}  // namespace game
