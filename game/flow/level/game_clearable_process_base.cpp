/*
 * Holds at most one LevelCleared subscription: InitClearable drops an earlier one first, and the
 * base Clear does nothing without one.
 */
#include "game/flow/level/game_clearable_process_base.h"

#include "game/data/the.h"

namespace game {

void GameClearableProcessBase::InitClearable() {
  Clear();
  levelCleared = The::EventManager().LevelCleared.Subscribe([this] { OnLevelCleared(); });
}

void GameClearableProcessBase::Clear() {
  if (!levelCleared) return;
  The::EventManager().LevelCleared.Unsubscribe(levelCleared);
  levelCleared = nullptr;
}

}  // namespace game
