/*
 * Holds plain values that are saved as parts of the profile, each type handing its fields to a
 * visitor under fixed names. Apart from the progress bar, the fields are open and the code that
 * changes them keeps their ranges.
 */
#pragma once
// Small saved records of the profile: progress bar, chest counter, boss state, season pass.
#include <algorithm>
#include <vector>

namespace game {

class ProgressUnlockGameData {
 public:
  float CurrentProgress() const { return currentProgress; }
  // Values outside the bar are cut to its ends: 1.2 is kept as 1 and -0.3 as 0.
  void SetCurrentProgress(float value) { currentProgress = std::clamp(value, 0.0f, 1.0f); }

  template <class V>
  void visit(V& v) {
    v("currentProgress", currentProgress);
  }

 private:
  float currentProgress = 0.0f;
};

struct ChestUnlockGameData {
  bool OpenedBefore = false;
  int SinceLastOpenCounter = 0;

  template <class V>
  void visit(V& v) {
    v("OpenedBefore", OpenedBefore);
    v("SinceLastOpenCounter", SinceLastOpenCounter);
  }
};

struct BossGameData {
  bool IsBossLevel = false;
  int CupsAmount = 0;
  int TotalBossPassedCount = 0;
  int CurrentBossIndex = 0;
  int CurrentAttemptCount = 0;

  template <class V>
  void visit(V& v) {
    v("IsBossLevel", IsBossLevel);
    v("CupsAmount", CupsAmount);
    v("TotalBossPassedCount", TotalBossPassedCount);
    v("CurrentBossIndex", CurrentBossIndex);
    v("CurrentAttemptCount", CurrentAttemptCount);
  }
};

struct BattlePassGameData {
  // PlayerProfile::AddBattlePassExperience keeps its result between 0 and
  // BattlePassHelper::MaxStageExperience().
  int CurrentExperience = 0;
  std::vector<int> ClaimedFreeStages;
  std::vector<int> ClaimedPremiumStages;

  template <class V>
  void visit(V& v) {
    v("CurrentExperience", CurrentExperience);
    v("ClaimedFreeStages", ClaimedFreeStages);
    v("ClaimedPremiumStages", ClaimedPremiumStages);
  }
};

}  // namespace game
