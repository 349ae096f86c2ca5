#pragma once
// Loads the main scene in single mode (the boot scene goes with it) and, once that scene is in,
// builds the first level. The scene-loaded subscription owns this object: it outlives the boot
// scene and everything in it, and is freed when it unsubscribes after the set-up.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace game {

class MainSceneStartup : public std::enable_shared_from_this<MainSceneStartup> {
 public:
  explicit MainSceneStartup(std::string mainSceneName) : mainSceneName(std::move(mainSceneName)) {}

  // Subscribes to the engine's scene-loaded notification, then asks for the scene. Make the object
  // with std::make_shared; nobody needs to keep it.
  void Start();

 private:
  // Other scenes are ignored. The main scene ends the subscription and runs the first-level set-up;
  // a set-up step that fails is logged here and goes no further.
  void OnSceneLoaded(const engine::Scene& scene);

  std::string mainSceneName;
  engine::Event<engine::Scene&, engine::LoadSceneMode>::Token subscription = 0;
};

}  // namespace game
