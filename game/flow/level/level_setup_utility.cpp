/*
 * Prepares a level and leads it up to the start of the race, then hands over to the transition
 * when the race is done. Initial set-up loads the player car and a raceable level, then runs
 * SetupLevelBeforeLoad and SetupLevelAfterLoad in that order, since the opponents are prepared in
 * the first and the grid is filled in the second. The start screen opens directly or after the
 * boss arrival; the ready calls run a countdown that ends in OnCountDownFinished, where
 * LevelChanger starts the race. The steps share the current level index, the race phase and the
 * current camera, cars and cut scene.
 */
#include "game/flow/level/level_setup_utility.h"

#include <array>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/sprite_atlas.h"
#include "framework/timers/delayed_call.h"
#include "game/data/the.h"
#include "game/flow/bots/bot_cars_loader.h"
#include "game/flow/boss/boss_cut_scene.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/camera/camera_animator.h"
#include "game/flow/level/game_utils.h"
#include "game/flow/level/bots_number_on_level_calculation_utility.h"
#include "game/flow/level/level_changer.h"
#include "game/flow/level/level_transition_procecss.h"
#include "game/flow/level/race_phase.h"
#include "game/flow/level/race_setup.h"
#include "game/flow/level/start_screen.h"
#include "game/flow/level_look/level_look.h"
#include "game/flow/render/per_layer_culling_config.h"
#include "game/flow/sound/race_sounds.h"
#include "game/progression/unlock_common_helper.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/track/level_prefab_config.h"
#include "game/ui/level_transition_window_ui_parameters.h"
#include "game/ui/window_controller.h"

namespace game {
namespace {

// Runs one set-up step; a failure comes out as `message` with the failure nested inside it.
template <class F>
void SetupStep(const std::string& message, F&& step) {
  // Works for any exception type, and the nesting keeps the original cause readable beneath the
  // step's own message.
  try {
    step();
  } catch (...) {
    std::throw_with_nested(std::runtime_error(message));
  }
}

std::string SelectedText(const char* label, const UnlockedItemData& data) {
  return engine::Format("{0}: {1}\n", label, data.SelectedId());
}

// Built before the car set-up runs, not after a failure, so it describes the state the step
// started from.
std::string PlayerCarSetupMessage(const CarTier* tier) {
  PlayerProfile& profile = *The::PlayerProfile();
  std::string message = "[PerfromInitialSetup] PlayerCarActor.PerfromInitialSetup()\n";
  message += engine::Format("SelectedCarID: {0}\n", profile.SelectedCarID());
  if (tier == nullptr) {
    message += "Car Tier is NULL !!!\n";
  } else {
    message += engine::Format("Car Tier: {0}\n", profile.CarUpgradeData().GetCarUpgradeState(profile.SelectedCarID()).CarTier());
    message += engine::Format("Car Asset Name: {0}\n", tier->carAssetName);
  }
  // The profile always holds the three records, so none of them reads as missing here.
  message += SelectedText("Selected Tire ID", profile.CarTireDatas());
  message += SelectedText("Selected CarSkin ID", profile.CarSkinDatas());
  message += SelectedText("Selected CarNeon ID", profile.CarNeonDatas());
  return message;
}

// The level object of the current level, or of the next one of its kind when it cannot be
// raced; false when no level of the list can.
bool LoadFirstRaceableLevel() {
  // One attempt per listed level bounds the search, since SkipCurrentLevel wraps round and could
  // go on for ever. With three common levels and index 1 it tries 1, 2 and 0, then gives up.
  const int attempts = The::LevelsConfig().LevelsCount();
  for (int attempt = 0; attempt < attempts; ++attempt) {
    // Read again on each attempt because SkipCurrentLevel changes the index, and saves it, so the
    // level that finally loads is also the one LevelChanger will start.
    const LevelConfig* levelConfig = LevelChanger::Instance().GetCurrentLevelConfig();
    if (levelConfig != nullptr && RaceSetup::LoadLevelNow(levelConfig->levelPrefabName)) return true;
    if (!LevelChanger::Instance().SkipCurrentLevel()) return false;
  }
  return false;
}

// A boss race with its boss car: the scene brings both cars onto the grid, the camera blends in
// relative to its target and the start screen opens when the arrival ends. False otherwise.
bool PlayBossArrival(CameraAnimator* animator) {
  BossCutScene* cutScene = BossCutScene::Current();
  AICarActor* boss = BotCarsLoader::Instance().CurrentBossCar();
  // The boss car exists only if SetupLevelBeforeLoad prepared it; without it or the scene, the
  // caller falls back to the common start screen.
  if (!BossFightHelper::IsBossLevel() || cutScene == nullptr || boss == nullptr) return false;
  cutScene->SetData(LevelPrefabConfig::Current(), PlayerCarActor::Current(), boss);
  cutScene->PlayArrive([] { LevelSetupUtility::OnArriveFinishBossLevel(); });
  const CameraParameters::Data& view = The::CameraParameters();
  // The blend is optional: with no animator or target the arrival still plays, and the function
  // still returns true.
  if (animator != nullptr && cutScene->CameraTarget() != nullptr)
    animator->BlendCameraRelativeToTransform(*cutScene->CameraTarget(), view.BosCutSceneStartParameters,
                                             view.BosCutSceneFinishParameters, view.BossCutSceneTransitionTime,
                                             view.BossCutSceneTransitionCurve);
  return true;
}

// The level's own distances when it has them, else the common far plane.
void ApplyCulling(engine::Camera& camera) {
  // Culling set on the level itself wins and ends the function, so the common far plane does not
  // override it.
  if (LevelPrefabConfig* level = LevelPrefabConfig::Current()) {
    if (PerLayerCullingConfig* culling = level->GetComponent<PerLayerCullingConfig>()) {
      culling->ApplyCurrentSettings(camera);
      return;
    }
  }
  // The camera can still carry the per-layer distances of an earlier level, so they are reset
  // before the common plane is applied.
  camera.SetLayerCullSpherical(false);
  camera.SetLayerCullDistances({});
  const float distance = The::GlobalGameParameters().CameraDefaultCullDistance;
  // Zero or a negative distance leaves the far plane as it is.
  if (distance > 0.0f) camera.SetFarClipPlane(distance);
}

}  // namespace

// Each step runs through SetupStep, so a failure names the stage it came from. The order matters:
// the tier gives the car asset, and the level must be loaded before the cars are put on its grid.
void LevelSetupUtility::PerfromInitialSetup() {
  GameUtils::Initialize();
  const CarTier* tier = nullptr;
  SetupStep("[PerfromInitialSetup] UnlockCommonHelper.GetCarTierCurrent()!", [&] { tier = UnlockCommonHelper::GetCarTierCurrent(); });
  // Tested outside SetupStep because a null result is not an exception: the lookup can succeed and
  // still find no tier.
  if (tier == nullptr) throw engine::NullReferenceError("[PerfromInitialSetup] selectedCarDefinition is null!");
  SetupStep(PlayerCarSetupMessage(tier), [&] { PlayerCarActor::PerfromInitialSetup(tier->carAssetName); });
  const LevelConfig* levelConfig = nullptr;
  SetupStep("[PerfromInitialSetup] The.LevelChanger.GetCurrentLevelConfig()",
            [&] { levelConfig = LevelChanger::Instance().GetCurrentLevelConfig(); });
  if (levelConfig == nullptr) throw engine::NullReferenceError("[PerfromInitialSetup] currentLevelConfig is null!");
  // The name in the message is that of the first level tried. LoadFirstRaceableLevel may move to
  // another, so levelConfig is not used after this step and later steps ask LevelChanger again.
  SetupStep("[PerfromInitialSetup] LevelPrefabConfig.PerformInitialSetup(). Level: " + levelConfig->levelPrefabName, [] {
    if (!LoadFirstRaceableLevel()) throw std::runtime_error("no level of the list loads with a usable road");
  });
  SetupStep("[PerfromInitialSetup] SetupLevelBeforeLoad()", [] { SetupLevelBeforeLoad(); });
  SetupStep("[PerfromInitialSetup] SetupLevelAfterLoad()", [] { SetupLevelAfterLoad(); });
  // Comes last, so listeners find the level, the cars and the camera already set up.
  SetupStep("[PerfromInitialSetup] The.EventManager.LevelLoaded.Invoke()", [] { The::EventManager().LevelLoaded.Invoke(); });
}

void LevelSetupUtility::SetupLevelBeforeLoad() {
  RacePhase::Set(ERacePhase::SetUp);
  if (CameraAnimator* animator = CameraAnimator::Current()) animator->SetFov(The::CameraParameters().StartScreenFov());
  BotCarsLoader& bots = BotCarsLoader::Instance();
  // Null for a common level, and also for a boss level without a current boss, which then gets
  // ordinary opponents as a common race does.
  const BossParameters* boss = BossFightHelper::IsBossLevel() ? BossFightHelper::CurrentBoss() : nullptr;
  if (boss != nullptr) {
    bots.PrepareBossCar(*boss);
    return;
  }
  const LevelConfig* levelConfig = LevelChanger::Instance().GetCurrentLevelConfig();
  // A missing level config means a race with no opponents, not a failure.
  bots.PrepareBotCars(levelConfig != nullptr ? BotsNumberOnLevelCalculationUtility::GetBotsNumberOnLevel(*levelConfig) : 0);
}

void LevelSetupUtility::SetupLevelAfterLoad() {
  const LevelConfig* levelConfig = LevelChanger::Instance().GetCurrentLevelConfig();
  if (levelConfig != nullptr) {
    levelConfig->ApplyLightingSettings();
    // Dressing needs both the loaded level object and its config, so it is skipped when either is
    // absent.
    if (LevelPrefabConfig* level = LevelPrefabConfig::Current()) DressLevel(*level, *levelConfig);
  }
  PrepareRaceSounds();
  // The race's HUD is the first screen with images: its atlas would load in the start frame.
  engine::ResourceStore::Current().Load<engine::SpriteAtlas>(engine::SpriteAtlas::kDefaultPath);
  // On failure the function ends here, so neither the boss arrival nor the start screen follows.
  if (!RaceSetup::PlaceCarsOnGrid()) {
    engine::Log::Error("The level has no usable road: no car is placed and no race starts");
    return;
  }
  CameraAnimator* animator = CameraAnimator::Current();
  if (animator != nullptr && animator->cameraComponent() != nullptr) ApplyCulling(*animator->cameraComponent());
  // A boss arrival takes over both the camera and the opening of the start screen, so the common
  // versions below must not run as well.
  if (PlayBossArrival(animator)) return;
  ShowStartScreenUI();
  if (animator != nullptr && PlayerCarActor::Current() != nullptr)
    animator->SetCameraRelativeToTransform(PlayerCarActor::Current()->transform(), The::CameraParameters().StartScreenParameters,
                                           false, true);
}

void LevelSetupUtility::OnPlayerReadyCommonLevel() {
  // With the countdown switched off the race starts within this call: the Countdown phase is not
  // entered and RaceCountdownStarted is not raised.
  if (!The::GlobalGameParameters().RaceStartCountdownEnabled) {
    OnCountDownFinished();
    return;
  }
  RacePhase::Set(ERacePhase::Countdown);
  The::EventManager().RaceCountdownStarted.Invoke();  // the start light counts down with it
  if (IWindowController* windows = IWindowController::Current())
    windows->ChangeScreenUITo(EWindow::CountdownScreenUI, nullptr, false);
  // The delay, not the countdown window, starts the race, so it begins even when there is no
  // window controller.
  framework::CallActionDelayed(framework::EUpdateLayer::Gameplay, [] { OnCountDownFinished(); }, RaceStartCountdownDelay);
}

// Does not consult RaceStartCountdownEnabled, so a boss race counts down even when common races
// start at once.
void LevelSetupUtility::OnPlayerReadyBossLevel() {
  RacePhase::Set(ERacePhase::Countdown);
  // The arrival's scene runs its own countdown; a boss race set up without it (no boss car) takes
  // the common one, since the hidden scene's delayed calls would wait for ever.
  BossCutScene* cutScene = BossCutScene::Current();
  // Decides which of the two countdowns below runs. Exactly one of them calls OnCountDownFinished,
  // so the race is started once.
  const bool arrived = cutScene != nullptr && cutScene->gameObject().activeSelf();
  if (arrived) cutScene->PlayCountdown([] { OnCountDownFinished(); });
  if (IWindowController* windows = IWindowController::Current())
    windows->ChangeScreenUITo(EWindow::CountdownScreenUI, nullptr, false);
  if (!arrived)
    framework::CallActionDelayed(framework::EUpdateLayer::Gameplay, [] { OnCountDownFinished(); }, RaceStartCountdownDelay);
}

void LevelSetupUtility::OnCountDownFinished() {
  // Does nothing in a common race without a cut scene; otherwise the scene is told to hide before
  // the race begins.
  if (BossCutScene* cutScene = BossCutScene::Current()) cutScene->HideAfterPlayerStart();
  LevelChanger::Instance().StartCurrentLevel();
}

void LevelSetupUtility::OnArriveFinishBossLevel() { ShowStartScreenUI(); }

// Reached at the end of the post-race windows. The work is packed as a delayed operation that is
// handed to the transition window.
void LevelSetupUtility::PerformLevelTransition() {
  auto parameters = std::make_shared<LevelTransitionWindowUIParameters>();
  parameters->delayedOperation = std::make_shared<LevelTransitionProcecss>();
  if (IWindowController* windows = IWindowController::Current()) {
    windows->Show(EWindow::LevelTransitionWindowUI, std::move(parameters));
    return;
  }
  // With no window to receive the operation it is started here with an empty completion callback,
  // so the transition still takes place.
  parameters->delayedOperation->Start([] {});
}

}  // namespace game
