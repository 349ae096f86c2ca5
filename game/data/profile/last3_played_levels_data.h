#pragma once
// The three most recently started levels, newest first (-1: none). Not part of the saved profile.
#include <array>
#include <cstddef>

namespace game {

class Last3PlayedLevelsData {
 public:
  std::array<int, 3> last3PlayedLevelIndexes{-1, -1, -1};

  void OnLevelStart(int levelIndex);
  // Entries at or beyond `levelNumber` become 0.
  void Validate(int levelNumber);
  // The oldest entry that is set, or -1.
  int GetOldestLevelIndex() const;
};

}  // namespace game
