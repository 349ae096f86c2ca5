#pragma once
// The one way from a level object to cars on its grid, shared by the game's level set-up and the
// headless runners: a level is raced only on a usable road, and nothing is placed on one that has
// none (the cars would bind a missing road map).
#include <string_view>

namespace game {

class RaceSetup {
 public:
  RaceSetup() = delete;

  // The current level object exists and its road makes a map.
  static bool HasUsableRoad();
  // Loads "LevelPrefabs/<name>" at once as the current level; false, logged, when it does not
  // load or has no usable road.
  static bool LoadLevelNow(std::string_view levelPrefabName);
  // The race's car list (GameUtils) on the current level's grid, shown; false, nothing placed,
  // without a usable road.
  static bool PlaceCarsOnGrid();
};

}  // namespace game
