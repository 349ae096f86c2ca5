#pragma once
// The catalogue of game events. One GameEvent per happening; raisers Invoke with the arguments in
// the order below, listeners Subscribe and Unsubscribe. Reached through The::EventManager().
#include "framework/events/game_event.h"
#include "framework/pools/singletone.h"
#include "game/data/types/ad_placement_type.h"
#include "game/data/types/currency_sources.h"
#include "game/data/types/spec.h"
#include "game/data/types/unlock_source.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

class CarActor;
class Obstacle;
struct CarCrashData;

class EventManager : public framework::Singletone<EventManager> {
 public:
  template <typename... Args>
  using Event = framework::GameEvent<Args...>;

  Event<int> LevelStarting;  // level index, 0-based
  Event<bool> LevelCompleted;  // success
  Event<> LevelCleared;
  Event<> LevelChanged;
  Event<> LevelLoaded;
  Event<> BossLevelSkipped;
  Event<int> PlayerCurrencyAmountChanged;  // new balance
  Event<int> PlayerPremiumCurrencyAmountChanged;
  Event<int> PassExperienceAmountChanged;
  Event<int, int, ECurrencyIncomeSource> PlayerCurrencyIncoming;  // balance before, amount, source
  Event<int, int, ECurrencyOutcomeSource> PlayerCurrencyOutcoming;
  Event<int, int, EPremiumCurrencyIncomeSource> PremiumCurrencyIncoming;
  Event<int, int, EPremiumCurrencyOutcomeSource> PremiumCurrencyOutcoming;
  Event<int, int, EBattlePassExpIncomeSource> PassExperienceIncoming;  // experience before, amount, source
  Event<int, EUnlockableItemType, UnlockSource, EItemUnlockCurrencySource> ItemReceived;  // item ID, ...
  Event<int, EUnlockableItemType, UnlockSource, EItemUnlockCurrencySource> ItemLost;
  Event<int> LeagueUnlocked;
  Event<int, int> CarTierLevelUpgraded;  // car ID, new tier (0-based)
  Event<int, Spec, int> CarSpecUpgraded;  // car ID, spec, new level
  Event<EAdPlacementType> RewardedAdOfferPresented;
  Event<> RaceCountdownStarted;  // the 3.5 s start countdown begins (the start light follows it)
  Event<> RaceStarted;
  Event<CarActor*> CarPositionChanged;
  Event<float> LevelProgressChanged;  // the player's progress, 0 to 1
  Event<int> PlayerCarPlaceInRaceChanged;  // 1 = first
  Event<float> PlayerCarSpeedChanged;
  Event<CarActor*> CarFinished;
  Event<CarActor*, int> LapCompletedByCar;
  Event<int> LapCompletedByPlayer;
  Event<> PlayerFinished;
  Event<CarActor*, const CarCrashData&> CarCollidedWithObstacle;
  Event<CarActor*, const CarCrashData&> CarCrashDetected;
  Event<CarActor*> CarRespawned;
  Event<CarActor*> CarDead;
  Event<Obstacle*> ObstacleInteractionTriggered;
  Event<bool> PlayerInputStateChanged;  // finger down
  Event<float> PlayerInputMove;
  Event<> PitStopStarted;
  Event<> PitStopFinished;

 private:
  friend class framework::Singletone<EventManager>;
  EventManager() = default;
};

}  // namespace game
