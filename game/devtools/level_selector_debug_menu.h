#pragma once
// The developer menu's level list and boss list: one button per level (or boss), built once; a
// pick jumps to that level.
#include <string>
#include <vector>

#include "framework/events/game_event.h"

namespace game {

class LevelSelectorDebugMenu {
 public:
  framework::GameEvent<> BackButtonClicked;
  framework::GameEvent<> LevelSelected;

  // The buttons' labels, from the level list: "[n] name", or "Level n" for a level without a name.
  // Built once, the first time it is asked to.
  void Build();
  const std::vector<std::string>& levelButtons() const { return labels; }
  void Back() { BackButtonClicked.Invoke(); }
  // Jumps to level `index`, then LevelSelected.
  void Select(int index);
  // Its page: the buttons in a scrolling list, then Back.
  void Draw();

  static std::string LevelLabel(int levelIndex);
  // The level's name in the list; empty for a level without one or an index past the list.
  static std::string LevelName(int levelIndex);

 private:
  std::vector<std::string> labels;
  bool built = false;
};

class BossLevelSelectorDebugMenu {
 public:
  // Set by the custom boss pick: the next boss pick only chooses the boss, and the level list opens.
  static inline bool WaitForLevelSelection = false;

  framework::GameEvent<> BackButtonClicked;
  framework::GameEvent<> LevelSelected;

  // One button per boss of the boss catalogue: "[n] level name boss name" with its level. Built
  // once, the first time it is asked to with a loaded profile (the boss level depends on it).
  void Build();
  const std::vector<std::string>& bossButtons() const { return labels; }
  void Back();
  // The boss becomes the current one of a boss level; unless waiting for a level, jumps to its
  // level; then LevelSelected.
  void Select(int bossIndex);
  void Draw();

 private:
  std::vector<std::string> labels;
  std::vector<int> levelIndices;
  bool built = false;
};

}  // namespace game
