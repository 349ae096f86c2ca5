/*
 * Subscribes to the game's events when constructed and turns them into publisher SDK calls. A
 * level start stores the level tag and car label and zeroes the race counters; collisions,
 * crashes, car deaths and place changes then update them, and the completion, boss skip and death
 * reports read them. Race reports therefore describe the current race only if its level start came
 * first. Currency, item and upgrade events do not touch that race state and are reported from
 * their arguments and, where needed, the player's current data.
 */
#include "game/progression/analytics/analytics_data_collector.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/serialize/record.h"
#include "framework/utils/enum_table.h"
#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/progression/ads/ad_placement_type_extensions.h"
#include "game/progression/analytics/analytics_custom_data.h"
#include "game/progression/analytics/item_unlock_currency_source_extensions.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/race/cars/car_crash_data.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

using sdk::publisher::Zunder;

namespace {

std::string_view CarCrashReasonName(ECarCrashReason reason) {
  switch (reason) {
    case ECarCrashReason::Undefined: return "Undefined";
    case ECarCrashReason::ObstacleCollision: return "ObstacleCollision";
    case ECarCrashReason::OffTrack: return "OffTrack";
    case ECarCrashReason::TurnedOver: return "TurnedOver";
    case ECarCrashReason::Stuck: return "Stuck";
  }
  // A value outside the enum gives an empty reason instead of stopping the report.
  return {};
}

// A null car counts as not the player, since dynamic_cast of a null pointer gives null. The
// collision, crash and death handlers use this to keep the other cars out of the counters.
bool IsPlayer(const CarActor* car) { return dynamic_cast<const PlayerCarActor*>(car) != nullptr; }

std::string MatchType() {
  // Read anew for each report rather than stored at the level start, so the text carries the
  // attempt count of that moment, for example "boss_attempt_2".
  if (!BossFightHelper::IsBossLevel()) return "classic";
  return engine::Format("boss_attempt_{0}", BossFightHelper::CurrentAttemptCount());
}

// Tiers are reported from 1: a current tier level of 0 ends the label with "_1".
std::string CarNameAndLevel(int carId) {
  return engine::Format("{0}_{1}", UnlockItemTypeExtensions::GetItemName(EUnlockableItemType::Car, carId),
                        UpgradeCarHelper::GetCarTierLevelCurrent(carId) + 1);
}

std::string SelectedCarNameAndLevel() {
  return CarNameAndLevel(UnlockItemTypeExtensions::GetSelectedItemId(EUnlockableItemType::Car));
}

// The level's name, and on a boss level the current boss after it.
std::string LevelTag(int levelIndex) {
  const LevelsConfig& levels = The::LevelsConfig();
  // An index outside the level list gives an empty tag, and the events are still sent with it.
  if (levelIndex < 0 || levelIndex >= levels.LevelsCount()) return {};
  const LevelConfig& level = levels.GetLevelConfigByIndex(levelIndex);
  if (!level.bossLevel) return level.levelPrefabName;
  const BossSettings* boss = BossFightHelper::GetBossSettings(BossFightHelper::CurrentBossIndex());
  // Without settings for the current boss the tag falls back to the plain level name.
  if (boss == nullptr) return level.levelPrefabName;
  return level.levelPrefabName + "_" + std::string(framework::EnumMemberName(boss->Type));
}

// Callers add 1 to get the number of the level being played: with 4 levels completed, the running
// one is reported as 5.
int CompletedLevelsCount() { return The::PlayerProfile()->CompletedLevelsCount(); }

std::string ItemName(EUnlockableItemType type, int id) {
  return engine::Format("{0}_{1}", framework::EnumMemberName(type), UnlockItemTypeExtensions::GetItemName(type, id));
}

// Cars count on their own; tyres, skins and neons count together, less one.
int OwnedCount(EUnlockableItemType type) {
  if (type == EUnlockableItemType::Car) return UnlockItemTypeExtensions::GetUnlockedItemsData(type).ReceivedCount();
  int count = 0;
  for (EUnlockableItemType cosmetic : {EUnlockableItemType::Tire, EUnlockableItemType::Skin, EUnlockableItemType::Neon})
    count += UnlockItemTypeExtensions::GetUnlockedItemsData(cosmetic).ReceivedCount();
  // With 3 tyres, 2 skins and 1 neon owned the sum is 6 and the result 5.
  return count - 1;
}

Zunder::CustomData ItemCustomData(EUnlockableItemType type, UnlockSource unlockSource) {
  // Both texts come from the enum tables, so renaming an entry there changes what is reported.
  return {{"ItemCategory", std::string(framework::EnumMemberName(ItemCategoryOf(type)))},
          {"UnlockSource", std::string(framework::EnumMemberName(unlockSource))}};
}

}  // namespace

// The seventeen events the collector listens to, each with its handler.
template <class Visit>
void AnalyticsDataCollector::ForEachSubscription(Visit visit) {
  // The constructor and the destructor both walk this list, so an event added here is subscribed
  // and unsubscribed together. The visitor must be generic, because the events differ in their
  // argument types.
  EventManager& events = The::EventManager();
  using C = AnalyticsDataCollector;
  visit(events.PlayerCurrencyIncoming, &C::OnPlayerCurrencyIncoming);
  visit(events.PlayerCurrencyOutcoming, &C::OnPlayerCurrencyOutcoming);
  visit(events.PremiumCurrencyIncoming, &C::OnPremiumCurrencyIncoming);
  visit(events.PremiumCurrencyOutcoming, &C::OnPremiumCurrencyOutcoming);
  visit(events.PassExperienceIncoming, &C::OnPassExperienceIncoming);
  visit(events.RewardedAdOfferPresented, &C::OnRewardedAdOfferPresented);
  visit(events.LevelStarting, &C::OnLevelStarting);
  visit(events.LevelCompleted, &C::OnLevelCompleted);
  visit(events.BossLevelSkipped, &C::OnBossLevelSkipped);
  visit(events.CarCollidedWithObstacle, &C::OnCarCollidedWithObstacle);
  visit(events.CarCrashDetected, &C::OnCarCrashDetected);
  visit(events.CarDead, &C::OnCarDead);
  visit(events.PlayerCarPlaceInRaceChanged, &C::OnPlayerCarPlaceInRaceChanged);
  visit(events.ItemReceived, &C::OnItemReceived);
  visit(events.ItemLost, &C::OnItemLost);
  visit(events.CarTierLevelUpgraded, &C::OnCarTierLevelUpgraded);
  visit(events.CarSpecUpgraded, &C::OnCarSpecUpgraded);
}

AnalyticsDataCollector::AnalyticsDataCollector() {
  // The pair of object and handler identifies the subscription; the destructor has to pass the
  // same pair to remove it.
  ForEachSubscription([this](auto& event, auto handler) { event.Subscribe({this, handler}); });
}

// Only tests end the collector; the event catalogue made before it is still there then.
AnalyticsDataCollector::~AnalyticsDataCollector() {
  // ForEachSubscription asks for the event manager, so it must not run once no instance is left.
  if (!EventManager::IsInstanceExists()) return;
  ForEachSubscription([this](auto& event, auto handler) { event.Unsubscribe({this, handler}); });
}

void AnalyticsDataCollector::Log(std::string_view eventName, std::string_view eventData) {
  engine::Log::Info("<color=blue>[Analytics]</color> <b>" + std::string(eventName) + "</b>. " + std::string(eventData));
}

void AnalyticsDataCollector::LogItemReceiving(std::string_view itemName, int receivedItemsCount, int sourceType,
                                              const Zunder::CustomData& customData) {
  // Takes the count with the new item included and sends the count before it: the third item is
  // sent as 2.
  Zunder::ItemReceived(itemName, receivedItemsCount - 1, sourceType, customData);
}

void AnalyticsDataCollector::OnPlayerCurrencyIncoming(int before, int amount, ECurrencyIncomeSource source) {
  // The event gives the old balance first, the SDK call takes the amount first. Both are ints, so
  // a wrong order would compile. A balance of 100 that gains 25 is sent as 25, 100. The other
  // currency handlers swap them the same way.
  Zunder::SoftCurrencyIncome(amount, before, framework::EnumMemberName(source));
}

void AnalyticsDataCollector::OnPlayerCurrencyOutcoming(int before, int amount, ECurrencyOutcomeSource source) {
  Zunder::SoftCurrencyOutcome(amount, before, framework::EnumMemberName(source));
}

void AnalyticsDataCollector::OnPremiumCurrencyIncoming(int before, int amount, EPremiumCurrencyIncomeSource source) {
  Zunder::HardCurrencyIncome(amount, before, framework::EnumMemberName(source));
}

void AnalyticsDataCollector::OnPremiumCurrencyOutcoming(int before, int amount, EPremiumCurrencyOutcomeSource source) {
  Zunder::HardCurrencyOutcome(amount, before, framework::EnumMemberName(source));
}

void AnalyticsDataCollector::OnPassExperienceIncoming(int before, int amount, EBattlePassExpIncomeSource source) {
  // Pass experience goes out as a custom event whose values are told apart by position alone:
  // amount, balance before, source.
  Zunder::CustomEvent("exp_income", {amount, before, std::string(framework::EnumMemberName(source))});
}

void AnalyticsDataCollector::OnRewardedAdOfferPresented(EAdPlacementType placement) {
  Zunder::RewardedOfferPresented(AdPlacementTypeExtensions::ToZunderPlacementName(placement));
}

void AnalyticsDataCollector::OnLevelStarting(int levelIndex) {
  // The tag and the car label are kept for the whole race, so later reports name what it began
  // with even if the selected car or the current boss changes meanwhile. Both must be set before
  // the call below, which sends them.
  activeLevelName = LevelTag(levelIndex);
  selectedCarNameAndLevel = SelectedCarNameAndLevel();
  Zunder::LevelStarted(activeLevelName, CompletedLevelsCount() + 1, 0,
                       engine::ToJson(LevelStartCustomData{selectedCarNameAndLevel, MatchType()}));
  // The counters are cleared here and not at completion, so a boss skip announced after the race
  // has ended can still report them.
  dieCount = 0;
  fallCount = 0;
  obstacleHitCount = 0;
  place = 0;
  levelStartTime = static_cast<float>(engine::Time::time());
}

void AnalyticsDataCollector::OnLevelCompleted(bool success) {
  // A win adds nothing because the number matches the one sent at the start only if the profile
  // has already counted this level. With 4 levels completed the start sends 5; a win then reads 5
  // from the profile, and a loss sends 4 + 1.
  Zunder::LevelCompleted(
      activeLevelName, CompletedLevelsCount() + (success ? 0 : 1), 0,
      engine::ToJson(LevelCompleteCustomData{selectedCarNameAndLevel, MatchType(), fallCount, obstacleHitCount, place}));
}

void AnalyticsDataCollector::OnBossLevelSkipped() {
  // Sends the race's counters as they stand and changes none of them.
  Zunder::CustomEvent("boss_skip", engine::ToJson(BossSkipCustomData{selectedCarNameAndLevel, MatchType(), activeLevelName,
                                                                     fallCount, obstacleHitCount, place}));
}

void AnalyticsDataCollector::OnCarCollidedWithObstacle(CarActor* car, const CarCrashData& crash) {
  if (!IsPlayer(car)) return;
  ++obstacleHitCount;
  ReportDeath(crash);
}

void AnalyticsDataCollector::OnCarCrashDetected(CarActor* car, const CarCrashData& crash) {
  if (!IsPlayer(car)) return;
  // Obstacle hits are counted in OnCarCollidedWithObstacle, so they are left out here; off track,
  // turned over, stuck and undefined all count as falls. The death report below goes out whatever
  // the reason.
  if (crash.crashReason != ECarCrashReason::ObstacleCollision) ++fallCount;
  ReportDeath(crash);
}

void AnalyticsDataCollector::OnCarDead(CarActor* car) {
  // The death number moves on only here, so two reports made before the car-dead event carry the
  // same number.
  if (IsPlayer(car)) ++dieCount;
}

// Only the latest place is kept, which makes it the final one when the level completes.
void AnalyticsDataCollector::OnPlayerCarPlaceInRaceChanged(int newPlace) { place = newPlace; }

// The car-dead event of the same crash comes after, so this death is dieCount + 1.
void AnalyticsDataCollector::ReportDeath(const CarCrashData& crash) {
  // Filled by name, unlike the other records, since several neighbouring ints could be swapped
  // unnoticed in a positional list.
  PlayerDeathCustomData death;
  death.levelTag = activeLevelName;
  death.carNameAndLevel = selectedCarNameAndLevel;
  death.death_number = dieCount + 1;
  death.x = engine::Mathf::RoundToInt(crash.position.x);
  death.y = engine::Mathf::RoundToInt(crash.position.y);
  death.z = engine::Mathf::RoundToInt(crash.position.z);
  // Seconds of game time since the level start: started at 120.4 and crashed at 150.0 gives 29.6,
  // sent as 30.
  death.t = engine::Mathf::RoundToInt(static_cast<float>(engine::Time::time()) - levelStartTime);
  death.distanceFromStart = engine::Mathf::RoundToInt(crash.distanceFromStart);
  death.reason = CarCrashReasonName(crash.crashReason);
  Zunder::CustomEvent("player_died", engine::ToJson(death));
  // Uses the same + 1 as the level start, so the failure carries the number of the level being
  // played.
  Zunder::LevelFailed(activeLevelName, CompletedLevelsCount() + 1, 0,
                      engine::ToJson(LevelFailCustomData{selectedCarNameAndLevel, MatchType()}));
}

void AnalyticsDataCollector::OnItemReceived(int id, EUnlockableItemType type, UnlockSource unlockSource,
                                            EItemUnlockCurrencySource currencySource) {
  // Sends the count before this item, which needs the item to be among the received ones already
  // when the event is raised. A third car is sent as 2.
  Zunder::ItemReceived(ItemName(type, id), OwnedCount(type) - 1, ItemUnlockCurrencySourceExtensions::ToZunderType(currencySource),
                       ItemCustomData(type, unlockSource));
}

void AnalyticsDataCollector::OnItemLost(int id, EUnlockableItemType type, UnlockSource unlockSource,
                                        EItemUnlockCurrencySource currencySource) {
  // Nothing is subtracted here, unlike on receiving: the count is sent as it stands when the event
  // is raised.
  Zunder::ItemLost(ItemName(type, id), OwnedCount(type), ItemUnlockCurrencySourceExtensions::ToZunderType(currencySource),
                   ItemCustomData(type, unlockSource));
}

void AnalyticsDataCollector::OnCarTierLevelUpgraded(int carId, int tier) {
  // The tier comes from the event, not from the saved state, so the label does not depend on which
  // of them is updated first. It is shifted by one as in CarNameAndLevel.
  Zunder::CustomEvent("car_levelup", engine::Format("{0}_{1}", UnlockItemTypeExtensions::GetItemName(EUnlockableItemType::Car, carId), tier + 1));
}

void AnalyticsDataCollector::OnCarSpecUpgraded(int carId, Spec spec, int level) {
  // The values are positional: the spec's level as the event gives it, the sum over all specs of
  // the car, the car label and the spec's name.
  Zunder::CustomEvent("upgrade_car", {level, UpgradeCarHelper::GetAllSpecLevelSumCurrent(carId), CarNameAndLevel(carId),
                                      std::string(framework::EnumMemberName(spec))});
}

}  // namespace game
