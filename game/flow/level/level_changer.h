#pragma once
// Which level is raced next, and the start of its race. The index itself is the profile's (saved);
// common levels run in list order and wrap, the n-th boss fight takes boss level n modulo their
// number, and a lost boss race keeps the index.
#include "framework/pools/singletone.h"

namespace game {

class LevelConfig;

class LevelChanger : public framework::Singletone<LevelChanger> {
 public:
  int CurrentLevelIndex() const;
  // Writes the profile's index and saves it.
  void SetCurrentLevelIndex(int index);
  // Null only when the level list is empty.
  const LevelConfig* GetCurrentLevelConfig();
  void SetupNextLevelIndex();
  void StartCurrentLevel();
  void OnLevelCompleted(bool successfully);
  // A level that cannot be raced gives way to the next one of its kind (common or boss) in list
  // order; false, the index kept, when there is no other.
  bool SkipCurrentLevel();

 private:
  friend class framework::Singletone<LevelChanger>;
  LevelChanger() = default;
  void EnsureInited();

  bool inited = false;
};

}  // namespace game
