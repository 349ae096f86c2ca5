#pragma once
// Base of a process that ends when the level is cleared: InitClearable joins LevelCleared, which
// clears the process. It leaves the event when cleared or destroyed.
#include "framework/events/game_event.h"

namespace game {

class GameClearableProcessBase {
 public:
  virtual ~GameClearableProcessBase() { Clear(); }

  void InitClearable();
  virtual void OnLevelCleared() { Clear(); }
  virtual void Clear();

 private:
  framework::GameEvent<>::Handler levelCleared;
};

}  // namespace game
