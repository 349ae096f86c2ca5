/*
 * Runs one race from start to rewards. Start clears the previous level, makes the new one current
 * and calls RaceStart, which sets up input, standings, screen and camera. The PlayerFinished event
 * then leads to OnPlayerFinished, which queues Complete until the tracked animations end; Complete
 * pays the rewards and announces the result. Clear ends a level and can come at any of these
 * stages, so delayed callbacks hold the level weakly and check that it still exists.
 */
#include "game/flow/level/level.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/render/renderer.h"
#include "framework/timers/delayed_call.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "game/data/the.h"
#include "game/flow/boss/boss_cut_scene.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/camera/camera_animator.h"
#include "game/flow/camera/camera_blur.h"
#include "game/flow/camera/camera_by_aspect_settings.h"
#include "game/flow/camera/camera_first_person_mode_handler.h"
#include "game/flow/camera/follow_car_camera_behaviour.h"
#include "game/flow/camera/follow_car_first_person_camera_behaviour.h"
#include "game/flow/level/game_utils.h"
#include "game/flow/level/level_changer.h"
#include "game/flow/level/level_setup_utility.h"
#include "game/flow/level/race_phase.h"
#include "game/flow/level/race_setup.h"
#include "game/flow/level/race_start.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/input/input_controller.h"
#include "game/race/input/player_car_control_input_module.h"
#include "game/race/track/level_prefab_config.h"
#include "game/ui/gameplay_screen_ui_parameters.h"
#include "game/ui/window_controller.h"

namespace game {
namespace {

void ToIdleInput() { InputController::Instance().SetIdleInputModule(); }

}  // namespace

int CurrencyRewardForPlace(int place) {
  const std::vector<int>& rewards = The::RewardsAndProgressionParameters().CurrencyRewardByPlayerPlace;
  if (rewards.empty()) return 0;
  // Places count from 1, and places beyond the table get its last reward: with three entries,
  // place 5 gives index 4, clamped to 2. The empty check above keeps the upper bound from becoming
  // -1.
  const int index = std::clamp(place - 1, 0, static_cast<int>(rewards.size()) - 1);
  return rewards[static_cast<size_t>(index)];
}

Level::Level(const LevelConfig& levelConfig) : levelConfig(levelConfig) {}

// Covers a level destroyed without Clear, since the subscription points at this object. Clear
// empties the handler, so it is not unsubscribed twice.
Level::~Level() {
  if (playerFinished) The::EventManager().PlayerFinished.Unsubscribe(playerFinished);
}

// Replaces the running level. The old one is wound down before the new one is checked, so when the
// check fails there is no current level at all.
void Level::Start(const LevelConfig& levelConfig) {
  if (m_Current) {
    The::AnimationsTracker().Reset();
    ToIdleInput();
    // Later puts its delayed steps on this same layer, so steps of the old level are dropped with
    // it.
    if (framework::UpdateLayersManager* layers = framework::UpdateLayersManager::Instance())
      layers->ClearLayer(framework::EUpdateLayer::Animations);
    if (CameraAnimator* animator = CameraAnimator::Current()) {
      animator->StopAnimation();
      animator->ClearCameraBehaviour();
    }
    m_Current->Clear();
  }
  if (!RaceSetup::HasUsableRoad() || PlayerCarActor::Current() == nullptr) {
    engine::Log::Error(engine::Format("Level {0} has no usable road or no player car: the race does not start",
                                      levelConfig.levelPrefabName));
    return;
  }
  // The level needs its shared owner before RaceStart runs: weak_from_this gives an empty pointer
  // without one, and the camera callback compares the level with Current().
  m_Current = std::shared_ptr<Level>(new Level(levelConfig));
  m_Current->RaceStart();
}

void Level::RaceStart() {
  InputController& input = InputController::Instance();
  input.SetIdleInputModule();
  input.SetIsActive(true);
  // Subscribed before the race goes, so that a finish can't be missed.
  playerFinished = The::EventManager().PlayerFinished.Subscribe({this, &Level::OnPlayerFinished});

  const std::vector<engine::Ref<CarActor>>& cars = GameUtils::GetAllCarsInRace();
  race = std::make_unique<game::RaceStart>(cars, levelConfig.lapsNumber);

  if (IWindowController* windows = IWindowController::Current()) {
    // The level number is hidden only in boss races of more than one lap.
    const bool showLevelNumber = !BossFightHelper::IsBossLevel() || levelConfig.lapsNumber == 1;
    windows->ChangeScreenUITo(EWindow::GameplayScreenUI,
                              std::make_shared<GameplayScreenUIParameters>(static_cast<int>(cars.size()),
                                                                           levelConfig.lapsNumber, showLevelNumber),
                              false);
  }
  // The start pose (or the boss arrival) finishes first, then the chase takes over.
  The::AnimationsTracker().CallActionWhenAllAnimationsCompleted([weak = weak_from_this()] {
    const std::shared_ptr<Level> level = weak.lock();
    CameraAnimator* animator = CameraAnimator::Current();
    // By the time the animations end the level may have been cleared or replaced, and a stale
    // level must not take over the camera.
    if (level == nullptr || animator == nullptr || Current() != level.get()) return;
    const CameraParameters::Data& view = The::CameraParameters();
    animator->BlendCameraBehaviours(std::make_shared<CameraStaticBehaviour>(),
                                    level->CreateFollowCameraBehaviour(level->isCameraFirstPerson),
                                    view.StartScreenToGameTransitionTime, view.StartScreenToGameTransitionCurve);
  });
  race->Go();
  if (CameraBlur* blur = CameraBlur::Current()) blur->SetEnabled(The::CameraParameters().MotionBlur);
  // Driving input replaces the idle module only now, after the race has been started.
  input.SetInputModule<PlayerCarControlInputModule>();
  RacePhase::Set(ERacePhase::Racing);
}

void Level::OnPlayerFinished() {
  // First-person mode disables the car's renderers, so it is switched off first to make the car
  // visible in the finish pose.
  if (isCameraFirstPerson) ToggleCameraMode();
  CameraAnimator* animator = CameraAnimator::Current();
  const CameraByAspectSettings* finishPose =
      LevelPrefabConfig::Current() != nullptr
          ? LevelPrefabConfig::Current()->gameObject().GetComponentInChildren<CameraByAspectSettings>(true)
          : nullptr;
  if (animator != nullptr && finishPose != nullptr)
    animator->SetupCameraByParameters(finishPose->GetCameraParametersByCurrentAspect(),
                                      The::CameraParameters().TransitionToFinishPositionTime);
  ToIdleInput();
  InputController::Instance().SetIsActive(false);
  RacePhase::Set(ERacePhase::Finished);
  m_IsCompleted = true;
  // Step makes this a no-op if the level has been destroyed before the animations complete.
  The::AnimationsTracker().CallActionWhenAllAnimationsCompleted(Step(&Level::Complete));
}

void Level::Complete() {
  if (CameraAnimator* animator = CameraAnimator::Current()) animator->ClearCameraBehaviour();
  ToIdleInput();
  if (BossCutScene* cutScene = BossCutScene::Current()) cutScene->Hide();
  RacePhase::Set(ERacePhase::PostRace);
  // Read before the result is recorded, so this race is treated by the state it was finished in,
  // even if its own result changes that state.
  const bool wasUnlocked = BossFightHelper::IsBossesMechanicsUnlocked();
  // A common race succeeds at any place, a boss race only at first place. This is settled before
  // the next call, which completes or prepares boss levels and so may change what IsBossLevel
  // answers.
  const bool successfully = !BossFightHelper::IsBossLevel() || PlayerCarPlaceInRace() == 1;
  OnLevelCompletedInBossMetaMode(wasUnlocked);
  LevelChanger::Instance().OnLevelCompleted(successfully);
  The::EventManager().LevelCompleted.Invoke(successfully);
}

// Pays out and shows the result screen. Boss races return early with their own rewards, and only a
// win pays; common races pay by place and may open the next boss fight.
void Level::OnLevelCompletedInBossMetaMode(bool wasUnlocked) {
  PlayerProfile& profile = *The::PlayerProfile();
  const RewardsAndProgressionGameParameters::Data& rewards = The::RewardsAndProgressionParameters();
  const int place = PlayerCarPlaceInRace();
  if (BossFightHelper::IsBossLevel()) {
    // Counted before the place is looked at, so wins and losses both use up an attempt.
    BossFightHelper::SetCurrentAttemptCount(BossFightHelper::CurrentAttemptCount() + 1);
    if (place == 1) {
      // Both amounts are read, paid and shown while the boss fight is still open;
      // CompleteBossLevel comes last.
      const int currencyReward = BossFightHelper::CurrencyReward();
      const int premiumCurrencyReward = BossFightHelper::PremiumCurrencyReward();
      profile.AddBattlePassExperience(rewards.PassXpRewardBossLevelFinish, EBattlePassExpIncomeSource::LevelComplete);
      profile.AddCurrency(currencyReward, ECurrencyIncomeSource::BossLevelWin);
      profile.AddPremiumCurrency(premiumCurrencyReward, EPremiumCurrencyIncomeSource::BossLevelWin);
      ShowBossLevelCompletedUI(currencyReward, premiumCurrencyReward);
      BossFightHelper::CompleteBossLevel();
    } else if (rewards.BossFailMode == EBossFailMode::NoReward) {
      ShowBossLevelFailedUINoReward();
    } else {
      ShowBossLevelFailedUI();
    }
    return;
  }
  profile.AddBattlePassExperience(rewards.PassXpRewardLevelFinish, EBattlePassExpIncomeSource::LevelComplete);
  if (wasUnlocked) BossFightHelper::OnCommonLevelCompleted(place);
  // Asked after OnCommonLevelCompleted has taken this place into account, so the race just
  // finished can itself bring up the boss.
  if (BossFightHelper::IsReadyToBoss()) {
    bossJustUnlocked = true;
    BossFightHelper::PrepareForBossLevel();
  }
  const int currencyReward = CurrencyRewardForPlace(place);
  profile.AddCurrency(currencyReward, ECurrencyIncomeSource::LevelCompletion);
  ShowCommonLevelCompletedUI(place, wasUnlocked, currencyReward);
}

void Level::Clear() {
  // m_Current may be the last owner of this level. Without this copy the reset below could destroy
  // the object while its own method is still running.
  const std::shared_ptr<Level> keepAlive = m_Current;
  // A level that is no longer current leaves its successor in place.
  if (m_Current.get() == this) m_Current.reset();
  if (framework::UpdateLayersManager* layers = framework::UpdateLayersManager::Instance())
    layers->ClearLayer(framework::EUpdateLayer::Gameplay);
  if (CameraAnimator* animator = CameraAnimator::Current()) animator->ClearCameraBehaviour();
  if (playerFinished) The::EventManager().PlayerFinished.Unsubscribe(playerFinished);
  playerFinished = nullptr;
  // The standings hold the level's road map: they go before the level object does.
  race.reset();
  // Sent last, when the race is gone and Current() no longer returns this level, so subscribers
  // see the finished state.
  The::EventManager().LevelCleared.Invoke();
}

game::CarsRaceDataUpdateSystem* Level::CarsRaceDataUpdateSystem() const { return race != nullptr ? &race->standings() : nullptr; }

// A place set through SetPlayerCarPlaceInRace wins over the standings for the rest of this level's
// life. Without an override and without a race the answer is 0, which is no real place.
int Level::PlayerCarPlaceInRace() const {
  if (placeOverride) return *placeOverride;
  return race != nullptr ? race->standings().PlayerCarPlace() : 0;
}

void Level::SetPlayerCarPlaceInRace(int place) { placeOverride = place; }

// Gives null when there is no player car or no road map to follow.
std::shared_ptr<CameraBehaviourBase> Level::CreateFollowCameraBehaviour(bool isFirstPerson) const {
  PlayerCarActor* car = PlayerCarActor::Current();
  RoadSlicesMap* map = LevelPrefabConfig::Current() != nullptr ? LevelPrefabConfig::Current()->GetRoadSlicesMap() : nullptr;
  if (car == nullptr || map == nullptr) return nullptr;
  if (isFirstPerson)
    return std::make_shared<FollowCarFirstPersonCameraBehaviour>(*car, The::CameraParametersFirstPerson(), *map,
                                                                 framework::EUpdateLayer::Physics);
  return std::make_shared<FollowCarCameraBehaviour>(*car, The::CameraParameters(), *map, framework::EUpdateLayer::Physics);
}

// Flips the mode, then brings the car's renderers, the cockpit object and the camera behaviour in
// line with it. The flag and renderers change even when there is no camera animator.
void Level::ToggleCameraMode() {
  isCameraFirstPerson = !isCameraFirstPerson;
  if (PlayerCarActor* car = PlayerCarActor::Current()) {
    std::vector<engine::Renderer*> renderers;
    car->gameObject().GetComponentsInChildren(renderers, false);
    for (engine::Renderer* renderer : renderers) renderer->SetEnabled(!isCameraFirstPerson);
  }
  CameraAnimator* animator = CameraAnimator::Current();
  if (animator == nullptr) return;
  if (auto* cockpit = animator->gameObject().GetComponentInChildren<CameraFirstPersonModeHandler>(true))
    cockpit->gameObject().SetActive(isCameraFirstPerson);
  // If no behaviour can be made, the camera keeps the one it has.
  if (std::shared_ptr<CameraBehaviourBase> follow = CreateFollowCameraBehaviour(isCameraFirstPerson))
    animator->SetCameraBehaviour(std::move(follow));
}

void Level::ShowLevelFaileScreenUI() {
  if (IWindowController* windows = IWindowController::Current()) windows->ChangeScreenUITo(EWindow::GameOverScreenUI, nullptr, false);
}

// Wraps a member function for delayed use. The weak pointer neither keeps the level alive nor lets
// the call reach a destroyed one.
framework::Callback<void()> Level::Step(void (Level::*step)()) {
  return [weak = weak_from_this(), step] {
    if (const std::shared_ptr<Level> level = weak.lock()) (level.get()->*step)();
  };
}

void Level::Later(void (Level::*step)()) {
  framework::CallActionDelayed(framework::EUpdateLayer::Animations, Step(step), 0.5f);
}

// Touches no member after the wait, so it doesn't depend on the level outliving the delay.
engine::Routine Level::DelayedLevelTransition(float delay) {
  co_await engine::Wait::Seconds(delay);
  LevelSetupUtility::PerformLevelTransition();
}

}  // namespace game
