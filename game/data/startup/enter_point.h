#pragma once
// The boot scene's one component: it brings the game from the launch to the first race scene.
// Made, it sets the frame rate, registers the publisher SDK as a start-up process, builds the
// ticker and its layers, the managers that tick on them and loads the saved records; then its
// routine waits for the start-up processes (at most 8 s), applies the remote configuration,
// makes the services that listen for the whole run, applies the settings and the device tier,
// caches constants and hands over to the main scene. The order matters: see docs/startup.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/data/startup/initialization_process.h"
#include "game/flow/main_scene.h"

namespace game {

class EnterPoint final : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 90;
  static constexpr float kMaxInitializationSeconds = 8.0f;
  static constexpr const char* kObjectName = "EnterPoint";

  // The application's launch, once the engine, the resource store and the platform exist: the
  // publisher SDK starts, the main scene becomes known and the boot scene gets its EnterPoint.
  static EnterPoint& Boot();
  // The application's end, while the engine still runs: the current level is cleared, so nothing
  // of the race outlives the engine and the singletons it reports to.
  static void Shutdown();

  std::string SceneToLoad = kMainSceneName;

 protected:
  void OnCreate() override;

 private:
  engine::Routine InitializationRoutine();
  bool AllInitializationProcessesCompleted() const;

  std::vector<std::unique_ptr<IInitializationProcess>> initializationProcesses;
};

}  // namespace game
