#pragma once
// The race you can watch and drive until the game's own race flow exists: a level of the level
// cycle (the first, unless asked for another) with the player's car and its opponents on the grid, the chase camera on the player's
// car and the touch module reading the platform's input (the mouse is the finger). A little after
// the player's finish the next level of the cycle starts. Needs a current engine and resource store.
#include <memory>

#include "engine/core/engine.h"
#include "framework/events/game_event.h"

namespace engine {
class GameObject;
}

namespace game {
class PlayerCarActor;
}

namespace race_runner {
class RaceStart;
}

namespace game_app {

class RaceSession {
 public:
  explicit RaceSession(int firstLevelIndex = 0);
  ~RaceSession();
  RaceSession(const RaceSession&) = delete;
  RaceSession& operator=(const RaceSession&) = delete;

 private:
  void StartLevel(int index);
  void StartNextLevelWhenDue();

  game::PlayerCarActor* car_ = nullptr;
  engine::GameObject* cameraObject_ = nullptr;
  std::unique_ptr<race_runner::RaceStart> race_;
  int levelIndex_ = 0;
  double nextLevelTime_ = -1.0;  // unscaled seconds; negative: racing
  framework::GameEvent<>::Handler playerFinished_;
  engine::Engine::HookToken levelSwitchHook_;
};

}  // namespace game_app
