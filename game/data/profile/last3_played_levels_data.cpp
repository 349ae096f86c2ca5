/*
 * Keeps a list of started levels, newest first, in which a negative entry is skipped as unused.
 */
#include "game/data/profile/last3_played_levels_data.h"

namespace game {

void Last3PlayedLevelsData::OnLevelStart(int levelIndex) {
  // Runs from the back so that each entry is copied before it is overwritten: {4, 7, 2} and level
  // 9 give {9, 4, 7}.
  for (std::size_t i = last3PlayedLevelIndexes.size() - 1; i > 0; --i) last3PlayedLevelIndexes[i] = last3PlayedLevelIndexes[i - 1];
  last3PlayedLevelIndexes[0] = levelIndex;
}

// With 5 levels, index 5 becomes 0, while 4 and negative entries stay.
void Last3PlayedLevelsData::Validate(int levelNumber) {
  for (int& index : last3PlayedLevelIndexes)
    if (index >= levelNumber) index = 0;
}

int Last3PlayedLevelsData::GetOldestLevelIndex() const {
  for (std::size_t i = last3PlayedLevelIndexes.size(); i-- > 0;)
    if (last3PlayedLevelIndexes[i] >= 0) return last3PlayedLevelIndexes[i];
  return -1;
}

}  // namespace game
