/*
 * Runs the level change as a chain of callbacks that meet at one counter. LoadLevel starts two
 * loads, each reports to OnResourceLoaded, and the second report runs OnResourcesLoaded. That
 * either goes back to LoadLevel for another level or sets this one up and schedules Complete. The
 * pending callbacks hold weak pointers, so between them the object lives through self or an
 * outside owner.
 */
#include "game/flow/level/level_transition_procecss.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "framework/timers/delayed_call.h"
#include "game/data/the.h"
#include "game/flow/level/game_utils.h"
#include "game/flow/level/level.h"
#include "game/flow/level/level_adverts.h"
#include "game/flow/level/level_changer.h"
#include "game/flow/level/level_setup_utility.h"
#include "game/flow/level/race_setup.h"
#include "game/progression/unlock_common_helper.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/track/level_prefab_config.h"

namespace game {

void LevelTransitionProcecss::Start(Action callback) {
  // The object must already be owned by a shared_ptr, otherwise shared_from_this throws.
  self = shared_from_this();
  completionCallback = std::move(callback);
  if (Level* level = Level::Current()) level->Clear();
  LoadLevel();
}

void LevelTransitionProcecss::LoadLevel() {
  const LevelConfig* levelConfig = LevelChanger::Instance().GetCurrentLevelConfig();
  // Set before either StartLoad: a missing wrapper reports at once, so with no level config the
  // count drops inside this very method.
  startedLevelResourceLoadOperationsNumber = 2;
  GameUtils::DisableAllActiveCars();
  LevelSetupUtility::SetupLevelBeforeLoad();
  const CarTier* tier = UnlockCommonHelper::GetCarTierCurrent();
  StartLoad(playerCarLoad, PlayerCarActor::SetupPlayerCar(tier != nullptr ? tier->carAssetName : PlayerCarActor::LoadedCarName()));
  // The old level object goes at once; until the new one is set up nothing may read its road.
  std::unique_ptr<LoadWrapper> level;
  if (levelConfig != nullptr)
    level = std::make_unique<LoadWrapper>(LevelPrefabConfig::Load(levelConfig->levelPrefabName), nullptr);
  StartLoad(levelLoad, std::move(level));
}

void LevelTransitionProcecss::StartLoad(std::unique_ptr<LoadWrapper>& slot, std::unique_ptr<LoadWrapper> wrapper) {
  // Stored before Start, so the slot is filled even if the load reports at once. After a skipped
  // level this assignment also destroys the previous wrapper, which must not happen inside that
  // wrapper's own callback.
  slot = std::move(wrapper);
  if (slot == nullptr) {
    OnResourceLoaded();
    return;
  }
  slot->Start([weak = weak_from_this()] {
    if (const std::shared_ptr<LevelTransitionProcecss> transition = weak.lock()) transition->OnResourceLoaded();
  });
}

void LevelTransitionProcecss::OnResourceLoaded() {
  if (--startedLevelResourceLoadOperationsNumber == 0) OnResourcesLoaded();
}

void LevelTransitionProcecss::OnResourcesLoaded() {
  // With three levels in the list, skippedLevels allows a further load at 1 and 2; at 3 the test
  // fails and the transition runs on to its end instead of looping.
  if (!RaceSetup::HasUsableRoad()) {
    const LevelConfig* levelConfig = LevelChanger::Instance().GetCurrentLevelConfig();
    engine::Log::Error(engine::Format("Level {0} did not load with a usable road: it is skipped",
                                      levelConfig != nullptr ? levelConfig->levelPrefabName : std::string("Null")));
    // Tried once per level of the list at most; the next load starts outside this load's callback.
    if (++skippedLevels < The::LevelsConfig().LevelsCount() && LevelChanger::Instance().SkipCurrentLevel()) {
      framework::CallActionDelayed(framework::EUpdateLayer::Common, [weak = weak_from_this()] {
        if (const std::shared_ptr<LevelTransitionProcecss> transition = weak.lock()) transition->LoadLevel();
      }, 0.0f);
      return;
    }
  }
  LevelSetupUtility::SetupLevelAfterLoad();
  // Both load wrappers are still held during this unload; Complete lets them go afterwards.
  The::ResourcesLoader().UnloadAll();
  engine::ResourceStore::Current().UnloadUnusedAssets();
  framework::CallActionDelayed(framework::EUpdateLayer::Common, [weak = weak_from_this()] {
    if (const std::shared_ptr<LevelTransitionProcecss> transition = weak.lock()) transition->Complete();
  }, DelayAfterResourcesUnload);
}

void LevelTransitionProcecss::Complete() {
  // Moving self into a local ends the self-ownership but keeps the object alive until this method
  // returns, completion callback included.
  const std::shared_ptr<LevelTransitionProcecss> keepAlive = std::move(self);
  // The loads hold their assets; a window may hold this operation longer.
  playerCarLoad.reset();
  levelLoad.reset();
  const int playedLevels = The::PlayerProfile()->CompletedLevelsCount();
  // After 0 completed levels neither call is made, after 1 only the rate-app request, from 2 on
  // both.
  if (playedLevels > 0) {
    ILevelAdverts::Current().RequestRateApp();
    if (playedLevels > 1) ILevelAdverts::Current().ShowInterstitial();
  }
  The::EventManager().LevelLoaded.Invoke();
  if (completionCallback) completionCallback();
}

}  // namespace game
