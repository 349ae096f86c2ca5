/*
 * Moves the saved boss record through its cycle: common levels add cups, a full set makes the boss
 * ready, PrepareForBossLevel opens the fight and CompleteBossLevel closes it and steps to the next
 * boss. No state is held here; reads and writes go through to the profile and the parameters.
 * Lookups start from the wrapped boss index, so a saved index beyond the list still finds an
 * entry.
 */
#include "game/flow/boss/boss_fight_helper.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "framework/utils/enum_table.h"
#include "game/data/the.h"

namespace game {
namespace {

BossGameData& Record() { return The::PlayerProfile()->BossData(); }

void Save() { The::PlayerProfile()->Save(); }

const std::vector<BossSettings>& Bosses() { return The::RewardsAndProgressionParameters().Bosses; }

// The second addition and modulo bring a negative remainder back into range: with count 4, -1
// becomes 3 and 5 becomes 1. A count of 0 returns 0 instead of dividing by it.
int Wrapped(int index, int count) { return count > 0 ? (index % count + count) % count : 0; }

}  // namespace

bool BossFightHelper::IsBossesMechanicsUnlocked() {
  return The::PlayerProfile()->CompletedLevelsCount() >= The::RewardsAndProgressionParameters().LevelsToActivateBossMechanic;
}

bool BossFightHelper::AreBossesAvailable() { return !Bosses().empty(); }

bool BossFightHelper::IsBossLevel() { return Record().IsBossLevel; }
void BossFightHelper::SetIsBossLevel(bool value) { Record().IsBossLevel = value; }
int BossFightHelper::CurrentBossIndex() { return Wrapped(Record().CurrentBossIndex, static_cast<int>(Bosses().size())); }
void BossFightHelper::SetCurrentBossIndex(int value) { Record().CurrentBossIndex = value; }
int BossFightHelper::TotalBossPassedCount() { return Record().TotalBossPassedCount; }
void BossFightHelper::SetTotalBossPassedCount(int value) { Record().TotalBossPassedCount = value; }
int BossFightHelper::CurrentCupsCount() { return Record().CupsAmount; }
void BossFightHelper::SetCurrentCupsCount(int value) { Record().CupsAmount = value; }
int BossFightHelper::CurrentAttemptCount() { return Record().CurrentAttemptCount; }
void BossFightHelper::SetCurrentAttemptCount(int value) { Record().CurrentAttemptCount = value; }

const BossSettings* BossFightHelper::GetBossSettings(int bossIndex) {
  const std::vector<BossSettings>& bosses = Bosses();
  if (bosses.empty()) return nullptr;
  return &bosses[static_cast<size_t>(Wrapped(bossIndex, static_cast<int>(bosses.size())))];
}

// An empty list gives -1, which lets CompleteBossLevel fall back to index 0.
int BossFightHelper::MaxBossIndex() { return static_cast<int>(Bosses().size()) - 1; }

int BossFightHelper::MaxCupsCount() {
  const BossSettings* settings = GetBossSettings(CurrentBossIndex());
  return settings != nullptr ? settings->CupCount : 0;
}

// The availability test matters: with no bosses MaxCupsCount() is 0, and 0 cups would already
// count as enough.
bool BossFightHelper::IsReadyToBoss() { return AreBossesAvailable() && CurrentCupsCount() >= MaxCupsCount(); }

const BossParameters* BossFightHelper::GetBossParameters(int bossIndex) {
  const BossSettings* settings = GetBossSettings(bossIndex);
  if (settings == nullptr) return nullptr;
  // The settings list and the catalogue are joined by Type, not by position, so the two may be
  // ordered differently. The first match wins.
  for (const BossParameters& boss : The::BossBank().Bosses) {
    if (boss.Type == settings->Type) return &boss;
  }
  engine::Log::Error(engine::Format("No boss parameters for boss {0}", framework::EnumMemberName(settings->Type)));
  return nullptr;
}

const BossParameters* BossFightHelper::CurrentBoss() { return GetBossParameters(CurrentBossIndex()); }

int BossFightHelper::CurrencyReward() {
  const BossSettings* settings = GetBossSettings(CurrentBossIndex());
  return settings != nullptr ? settings->CurrencyReward : 0;
}

int BossFightHelper::PremiumCurrencyReward() {
  const BossSettings* settings = GetBossSettings(CurrentBossIndex());
  return settings != nullptr ? settings->PremiumCurrencyReward : 0;
}

int BossFightHelper::MaxPlayerPlaceToGetBossCup() { return The::RewardsAndProgressionParameters().MaxPlayerPlaceToGetBossCup; }

int BossFightHelper::GetLevelIndexForBoss(EBoss) {
  std::vector<int> bossLevels;
  const std::vector<LevelConfig>& levels = The::LevelsConfig().LevelConfigs();
  // Collects positions in the whole level list. With boss levels at 4, 9 and 14 and four bosses
  // passed, 4 modulo 3 picks entry 1, so the result is 9.
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].bossLevel) bossLevels.push_back(static_cast<int>(i));
  }
  if (bossLevels.empty()) return 0;
  return bossLevels[static_cast<size_t>(Wrapped(TotalBossPassedCount(), static_cast<int>(bossLevels.size())))];
}

void BossFightHelper::OnCommonLevelCompleted(int playerPlace) {
  // A lower place number is better: with a limit of 3, third place earns a cup and fourth returns
  // with nothing changed or saved.
  if (MaxPlayerPlaceToGetBossCup() < playerPlace) return;
  // The upper bound is kept at 0 or more because std::clamp needs its low bound not above its high
  // one. With 3 of 3 cups won, a further win stays at 3.
  SetCurrentCupsCount(std::clamp(CurrentCupsCount() + 1, 0, std::max(0, MaxCupsCount())));
  Save();
}

void BossFightHelper::PrepareForBossLevel() {
  if (!AreBossesAvailable()) return;
  SetIsBossLevel(true);
  // Attempts are counted per fight, so the count starts over here and not when the fight ends.
  SetCurrentAttemptCount(0);
  Save();
}

void BossFightHelper::CompleteBossLevel() {
  SetIsBossLevel(false);
  SetCurrentCupsCount(0);
  SetTotalBossPassedCount(TotalBossPassedCount() + 1);
  const int next = CurrentBossIndex() + 1;
  // After the last boss the cycle returns to the first: with three bosses, index 2 gives next = 3,
  // above the maximum of 2, so 0 is stored. The passed count keeps growing and goes on choosing
  // the boss level.
  SetCurrentBossIndex(next > MaxBossIndex() ? 0 : next);
  Save();
}

void BossFightHelper::IncrementBossCounter() { SetTotalBossPassedCount(TotalBossPassedCount() + 1); }

}  // namespace game
