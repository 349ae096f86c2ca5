#pragma once
// The boss rules over the saved boss record: cups towards the current boss, the fight prepared
// once they are all won, and the next boss after a fight. The setters change the record without
// saving; the operations that finish a step save the profile.
//
// The rules need a boss list and a catalogue entry per boss. A remote configuration may ship a
// shorter list than the saved boss index expects, or none: an empty list turns the bosses off (no
// boss is ever ready, no fight is prepared), an index past the list is read modulo its length, and
// a boss without a catalogue entry is logged and has no parameters.
#include <string>

#include "game/data/catalogues/boss_bank.h"
#include "game/data/parameters/boss.h"

namespace game {

class BossFightHelper {
 public:
  BossFightHelper() = delete;

  static bool IsBossesMechanicsUnlocked();
  // False whenever the boss list is empty.
  static bool AreBossesAvailable();

  static bool IsBossLevel();
  static void SetIsBossLevel(bool value);
  // The saved index, wrapped into the list (0 with no list).
  static int CurrentBossIndex();
  static void SetCurrentBossIndex(int value);
  static int TotalBossPassedCount();
  static void SetTotalBossPassedCount(int value);
  static int CurrentCupsCount();
  static void SetCurrentCupsCount(int value);
  static int CurrentAttemptCount();
  static void SetCurrentAttemptCount(int value);

  // Null when the list is empty; the index wraps.
  static const BossSettings* GetBossSettings(int bossIndex);
  static int MaxBossIndex();
  static int MaxCupsCount();
  static bool IsReadyToBoss();
  // The catalogue entry of the boss of the settings list; null (logged) when it has none.
  static const BossParameters* GetBossParameters(int bossIndex);
  static const BossParameters* CurrentBoss();
  static int CurrencyReward();
  static int PremiumCurrencyReward();
  static int MaxPlayerPlaceToGetBossCup();

  // The boss level the next fight takes: boss levels in list order, at TotalBossPassedCount
  // modulo their number; 0 when no level is a boss level. The argument does not change it.
  static int GetLevelIndexForBoss(EBoss boss);

  static void OnCommonLevelCompleted(int playerPlace);
  static void PrepareForBossLevel();
  static void CompleteBossLevel();
  // One more boss counted as passed, the current boss kept; not saved (developer tools).
  static void IncrementBossCounter();
};

}  // namespace game
