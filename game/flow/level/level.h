#pragma once
// The race in progress, one at a time: started by the level choice after LevelStarting, it runs
// the standings, the race screen and the race camera, waits for the player's finish, pays the
// rewards with the boss rules and runs the windows that follow every race up to the transition.
// Steps that run later (animation waits, 0.5 s delays, window answers) hold the race weakly and
// stop once it is cleared.
#include <memory>
#include <optional>

#include "framework/events/game_event.h"
#include "game/data/catalogues/level_config.h"
#include "game/data/types/unlockable_item_type.h"
#include "game/flow/camera/camera_behaviour_base.h"

namespace game {

class CarsRaceDataUpdateSystem;
class RaceStart;

class Level : public std::enable_shared_from_this<Level> {
 public:
  // A race object that still exists is reset and cleared first. A level without a usable road is
  // refused (logged): no race object is made.
  static void Start(const LevelConfig& levelConfig);
  static Level* Current() { return m_Current.get(); }

  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  // Current becomes none, the Gameplay layer and the camera behaviour are cleared, LevelCleared.
  void Clear();

  bool IsCompleted() const { return m_IsCompleted; }
  game::CarsRaceDataUpdateSystem* CarsRaceDataUpdateSystem() const;
  int LapsNumber() const { return levelConfig.lapsNumber; }
  // 1-based; 0 before the standings exist.
  int PlayerCarPlaceInRace() const;
  // Developer menu only.
  void SetPlayerCarPlaceInRace(int place);
  bool IsCameraFirstPerson() const { return isCameraFirstPerson; }

  std::shared_ptr<CameraBehaviourBase> CreateFollowCameraBehaviour(bool isFirstPerson) const;
  void ToggleCameraMode();
  // The game-over screen as the current screen, with no record. Nothing in the race calls it.
  static void ShowLevelFaileScreenUI();

 private:
  explicit Level(const LevelConfig& levelConfig);

  void RaceStart();
  void OnPlayerFinished();
  void Complete();
  void OnLevelCompletedInBossMetaMode(bool wasUnlocked);

  // Post-race chain (level_post_race_chain.cpp).
  void ShowCommonLevelCompletedUI(int place, bool wasUnlocked, int currencyReward);
  void ShowBossLevelCompletedUI(int currencyReward, int premiumCurrencyReward);
  void ShowBossMapUI();
  void ShowBossLevelFailedUI();
  void ShowBossLevelFailedUINoReward();
  void ShowProgressUnlockUI();
  void OnUnlockedCosmeticItemWasSkipped(EUnlockableItemType type, int id);
  void TryShowChestUnlockUI();
  void ShowUpgradeUI();
  void ShowShopUI();
  void ShowBossUnlockUI();
  // `step` runs on this race, 0.5 s later on the Animations layer, unless the race is gone.
  void Later(void (Level::*step)());
  // A callback that runs `step` on this race unless it is gone.
  framework::Callback<void()> Step(void (Level::*step)());

  LevelConfig levelConfig;
  std::unique_ptr<game::RaceStart> race;
  std::optional<int> placeOverride;
  bool m_IsCompleted = false;
  bool bossJustUnlocked = false;
  bool isCameraFirstPerson = false;
  framework::GameEvent<>::Handler playerFinished;

  static inline std::shared_ptr<Level> m_Current;
};

// The reward for a place (1-based) from the place table, the place clamped to the table; 0 for an
// empty table.
int CurrencyRewardForPlace(int place);

}  // namespace game
