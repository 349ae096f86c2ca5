#pragma once
// Turns game events into the publisher SDK's analytics calls. Made once at start-up, after the
// remote configuration, and kept for the run; it only listens and changes no game state. Per race
// it counts the player's deaths, falls and obstacle hits and keeps the last place, for the level
// events. Every crash or obstacle hit of the player is reported as a failed level while the race
// goes on; the completion reports the race as a whole.
#include <string>
#include <string_view>

#include "framework/pools/singletone.h"
#include "sdk/publisher/zunder.h"
#include "game/data/types/ad_placement_type.h"
#include "game/data/types/currency_sources.h"
#include "game/data/types/spec.h"
#include "game/data/types/unlock_source.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

class CarActor;
struct CarCrashData;

class AnalyticsDataCollector : public framework::Singletone<AnalyticsDataCollector> {
 public:
  ~AnalyticsDataCollector();

  // Not called by the game: a developer's line in the log, and the item call for any count.
  static void Log(std::string_view eventName, std::string_view eventData);
  static void LogItemReceiving(std::string_view itemName, int receivedItemsCount, int sourceType,
                               const sdk::publisher::Zunder::CustomData& customData);

 private:
  friend class framework::Singletone<AnalyticsDataCollector>;
  AnalyticsDataCollector();

  void OnPlayerCurrencyIncoming(int before, int amount, ECurrencyIncomeSource source);
  void OnPlayerCurrencyOutcoming(int before, int amount, ECurrencyOutcomeSource source);
  void OnPremiumCurrencyIncoming(int before, int amount, EPremiumCurrencyIncomeSource source);
  void OnPremiumCurrencyOutcoming(int before, int amount, EPremiumCurrencyOutcomeSource source);
  void OnPassExperienceIncoming(int before, int amount, EBattlePassExpIncomeSource source);
  void OnRewardedAdOfferPresented(EAdPlacementType placement);
  void OnLevelStarting(int levelIndex);
  void OnLevelCompleted(bool success);
  void OnBossLevelSkipped();
  void OnCarCollidedWithObstacle(CarActor* car, const CarCrashData& crash);
  void OnCarCrashDetected(CarActor* car, const CarCrashData& crash);
  void OnCarDead(CarActor* car);
  void OnPlayerCarPlaceInRaceChanged(int place);
  void OnItemReceived(int id, EUnlockableItemType type, UnlockSource unlockSource, EItemUnlockCurrencySource currencySource);
  void OnItemLost(int id, EUnlockableItemType type, UnlockSource unlockSource, EItemUnlockCurrencySource currencySource);
  void OnCarTierLevelUpgraded(int carId, int tier);
  void OnCarSpecUpgraded(int carId, Spec spec, int level);

  void ReportDeath(const CarCrashData& crash);

  template <class Visit>
  void ForEachSubscription(Visit visit);

  std::string activeLevelName;
  std::string selectedCarNameAndLevel;
  float levelStartTime = 0.0f;
  int dieCount = 0;
  int fallCount = 0;
  int obstacleHitCount = 0;
  int place = 0;
};

}  // namespace game
