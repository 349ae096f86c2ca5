/*
 * Picks the level to race next and starts its race. The index lives in the player profile, and
 * each change made here goes through SetCurrentLevelIndex, which saves at once. A start first
 * repairs an index outside the list, then checks the road, announces the level and creates the
 * race; a successful finish records the completion and then picks the next index. The pick depends
 * on the boss state at that moment, so that state must be up to date before OnLevelCompleted is
 * called.
 */
#include "game/flow/level/level_changer.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/level/level.h"
#include "game/flow/level/race_setup.h"

namespace game {
namespace {

// Positions in the full level list, ascending, so a count within one kind can be turned back into
// a profile index.
std::vector<int> LevelIndexes(bool bossLevels) {
  std::vector<int> indexes;
  const std::vector<LevelConfig>& levels = The::LevelsConfig().LevelConfigs();
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].bossLevel == bossLevels) indexes.push_back(static_cast<int>(i));
  }
  return indexes;
}

// A remainder that is never negative.
int Wrap(int dividend, int divisor) { return (dividend % divisor + divisor) % divisor; }

}  // namespace

int LevelChanger::CurrentLevelIndex() const { return The::PlayerProfile()->CurrentLevelIndex(); }

void LevelChanger::SetCurrentLevelIndex(int index) {
  PlayerProfile& profile = *The::PlayerProfile();
  profile.SetCurrentLevelIndex(index);
  profile.Save();
}

const LevelConfig* LevelChanger::GetCurrentLevelConfig() {
  EnsureInited();
  const int index = CurrentLevelIndex();
  if (index < 0 || index >= The::LevelsConfig().LevelsCount()) return nullptr;
  return &The::LevelsConfig().GetLevelConfigByIndex(index);
}

void LevelChanger::SetupNextLevelIndex() {
  if (BossFightHelper::IsBossLevel()) {
    const std::vector<int> bossLevels = LevelIndexes(true);
    if (!bossLevels.empty()) {
      const int count = static_cast<int>(bossLevels.size());
      // With boss levels at indexes 4, 9 and 14 and four bosses passed, Wrap(4, 3) is 1 and index
      // 9 is chosen.
      SetCurrentLevelIndex(bossLevels[static_cast<size_t>(Wrap(BossFightHelper::TotalBossPassedCount(), count))]);
      return;
    }
    engine::Log::Error("No levels for boss. Common level will be picked");
  }
  const std::vector<int> commonLevels = LevelIndexes(false);
  if (commonLevels.empty()) {
    // A list of boss levels alone has nothing to cycle through: the index stays.
    engine::Log::Error("No common levels in the level list: the level index is kept");
    return;
  }
  // Developer tools can leave fewer played levels than bosses passed: count from 0 then.
  const int played = std::max(0, The::PlayerProfile()->CompletedLevelsCount() - BossFightHelper::TotalBossPassedCount());
  // With 12 levels completed, 2 bosses passed and 4 common levels, played is 10 and 10 % 4 picks
  // the third common level.
  SetCurrentLevelIndex(commonLevels[static_cast<size_t>(Wrap(played, static_cast<int>(commonLevels.size())))]);
}

void LevelChanger::StartCurrentLevel() {
  EnsureInited();
  const LevelConfig* levelConfig = GetCurrentLevelConfig();
  const int index = CurrentLevelIndex();
  engine::Log::Info(engine::Format("Starting Level: {0}", index + 1));
  if (levelConfig == nullptr) return;
  // Checked before LevelStarting, so listeners are not told of a race that will not begin.
  if (!RaceSetup::HasUsableRoad()) {
    engine::Log::Error(engine::Format("Level {0} has no usable road: the race does not start", levelConfig->levelPrefabName));
    return;
  }
  The::EventManager().LevelStarting.Invoke(index);
  Level::Start(*levelConfig);
  The::PlayerProfile()->OnLevelStart(index);
}

void LevelChanger::OnLevelCompleted(bool successfully) {
  if (!successfully) return;
  The::PlayerProfile()->OnLevelCompleted(CurrentLevelIndex());
  SetupNextLevelIndex();
}

bool LevelChanger::SkipCurrentLevel() {
  const std::vector<LevelConfig>& levels = The::LevelsConfig().LevelConfigs();
  const int count = static_cast<int>(levels.size());
  const int current = CurrentLevelIndex();
  if (current < 0 || current >= count) return false;
  const bool bossLevel = levels[static_cast<size_t>(current)].bossLevel;
  // Stops one short of a full circle, so the current level is not offered again. From index 3 of
  // 5, with boss levels at 1 and 3, it passes 4 and 0 and settles on 1.
  for (int step = 1; step < count; ++step) {
    const int next = (current + step) % count;
    if (levels[static_cast<size_t>(next)].bossLevel != bossLevel) continue;
    engine::Log::Error(engine::Format("Level {0} cannot be raced: level {1} is raced instead", current + 1, next + 1));
    SetCurrentLevelIndex(next);
    return true;
  }
  return false;
}

void LevelChanger::EnsureInited() {
  // The range check runs once per instance; later calls rely on the range test in
  // GetCurrentLevelConfig.
  if (inited) return;
  const int index = CurrentLevelIndex();
  if (index < 0 || index >= The::LevelsConfig().LevelsCount()) SetupNextLevelIndex();
  inited = true;
}

}  // namespace game
