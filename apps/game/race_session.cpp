/*
 * Keeps one race after another going. The constructor sets up what lasts across levels (the
 * player's car, camera, sun, sound and music), and StartLevel builds what belongs to a single
 * level. The player's finish only sets a due time; an end-of-frame hook sees it pass and starts
 * the next level, so a level is not torn down from inside the event that ended it. A null `car_`
 * marks a session that stopped early in construction and has nothing to undo.
 */
#include "apps/game/race_session.h"

#include "apps/game/level_look.h"
#include "apps/race_runner/runner/bot_opponents.h"
#include "apps/race_runner/runner/race_start.h"
#include "apps/tuning/harness/tuning_harness.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/pose_interpolation.h"
#include "framework/sound/sound_manager.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/the.h"
#include "game/flow/camera/camera_animator.h"
#include "game/flow/camera/camera_behaviour_base.h"
#include "game/flow/camera/follow_car_camera_behaviour.h"
#include "game/flow/sound/game_music_player.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/cars/race_cars.h"
#include "game/race/cars/start_grid.h"
#include "game/race/input/input_controller.h"
#include "game/race/track/level_prefab_config.h"

namespace game_app {
namespace {

constexpr int kOpponentsCount = 7;         // eight cars on the grid
constexpr double kPauseAfterFinish = 3.0;  // seconds to watch the finish before the next level

// StartLevel fetches the CameraAnimator from this object for every level, so the object has to
// last as long as the session.
engine::GameObject* CreateRaceCamera() {
  engine::GameObject* object = engine::GameObject::Create("MainCamera");
  object->SetTag("MainCamera");
  object->AddComponent<engine::Camera>();
  object->AddComponent<engine::PoseInterpolation>();  // the follow camera moves in physics steps
  object->AddComponent<game::CameraAnimator>();
  return object;
}

void CreateSun() {
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetRotation(engine::Quaternion::Euler(50.0f, 30.0f, 0.0f));
}

}  // namespace

RaceSession::RaceSession(int firstLevelIndex) {
  tuning::PrepareRaceSystems();
  car_ = tuning::CreatePlayerCar();
  // Returns before any hook or subscription exists; the destructor makes the same test so as not
  // to remove what was never added.
  if (car_ == nullptr) {
    engine::Log::Error("The player's car could not be loaded: no race.");
    return;
  }
  cameraObject_ = CreateRaceCamera();
  CreateSun();
  framework::SoundManager::Create(framework::GetUpdater(framework::EUpdateLayer::Sounds));
  // Has to exist before StartLevel below, which raises the first LevelStarting.
  game::GameMusicPlayer::Instance();  // plays the race theme from LevelStarting, fades it at LevelCompleted
  playerFinished_ = game::The::EventManager().PlayerFinished.Subscribe([this] {
    // Unscaled time keeps the pause the same length whatever the time scale: a finish at 60.0
    // makes the next level due at 63.0.
    nextLevelTime_ = engine::Time::unscaledTime() + kPauseAfterFinish;
    game::The::EventManager().LevelCompleted.Invoke(true);
  });
  levelSwitchHook_ = engine::Engine::Current().AddHook(engine::FramePhase::EndOfFrame, [this] { StartNextLevelWhenDue(); });
  StartLevel(firstLevelIndex);
}

RaceSession::~RaceSession() {
  if (car_ == nullptr) return;
  // The hook and the subscription both capture `this`, so they go before anything they could reach
  // is released.
  engine::Engine::Current().RemoveHook(levelSwitchHook_);
  game::The::EventManager().PlayerFinished.Unsubscribe(playerFinished_);
  game::InputController::Instance().SetIsActive(false);
  race_.reset();
  game::RaceCars::All().clear();
}

void RaceSession::StartNextLevelWhenDue() {
  // A negative time means no switch is pending. StartLevel clears the time first, so one finish
  // starts one level, even when that start returns early.
  if (nextLevelTime_ < 0.0 || engine::Time::unscaledTime() < nextLevelTime_) return;
  StartLevel(levelIndex_ + 1);
}

// The order matters: the old race and its input stop, the old level goes, the new one is loaded,
// the opponents join, the cars are placed, LevelStarting is raised and the race begins. An early
// return leaves the input off and no race running.
void RaceSession::StartLevel(int index) {
  nextLevelTime_ = -1.0;
  race_.reset();
  game::InputController::Instance().SetIsActive(false);
  const game::LevelsConfig& levels = game::LevelsConfig::Instance();
  // Also keeps the modulo below from dividing by zero.
  if (levels.LevelsCount() == 0) {
    engine::Log::Error("The level cycle is empty: no race.");
    return;
  }
  // The cycle wraps round.
  const int count = levels.LevelsCount();
  // Adding `count` brings a negative index into range: with 5 levels, 5 gives 0 and -1 gives 4.
  levelIndex_ = (index % count + count) % count;
  const game::LevelConfig& config = levels.GetLevelConfigByIndex(levelIndex_);
  std::vector<engine::Ref<game::CarActor>>& cars = game::RaceCars::All();
  // Starts again from the player's car alone, so the last level's opponents are not carried into
  // this race.
  cars = {engine::Ref<game::CarActor>(car_)};
  // The finished level goes first: its road, walls and triggers would otherwise stay in the world
  // where the next level lies, and the cars would crash into them.
  if (game::LevelPrefabConfig* finished = game::LevelPrefabConfig::Current()) engine::Destroy(&finished->gameObject());
  // The uses of Current() below rely on this having succeeded.
  if (!game::LevelPrefabConfig::PerformInitialSetup(config.levelPrefabName)) return;
  config.ApplyLightingSettings();
  DressLevel(*game::LevelPrefabConfig::Current(), config);
  // Must come before SetupCars, which places the cars of this list on the grid.
  race_runner::AddOpponents(cars, race_runner::PrepareBotOpponents, kOpponentsCount);
  game::LevelPrefabConfig& level = *game::LevelPrefabConfig::Current();
  game::CarsOnTrackStartPlacingUtility::SetupCars(cars);
  game::The::EventManager().LevelStarting.Invoke(levelIndex_);
  race_ = std::make_unique<race_runner::RaceStart>(cars, race_runner::LapsOnCurrentLevel(config.levelPrefabName, config.lapsNumber));

  // As the game's race start does: the camera stands at the start-screen pose by the player's car
  // and blends into the chase, rather than easing in from wherever the last level left it.
  const game::CameraParameters::Data& view = game::CameraParameters::InstanceData();
  auto* animator = cameraObject_->GetComponent<game::CameraAnimator>();
  // Must come before the blend: the static behaviour is given no pose of its own, so the camera
  // has to stand at the start pose already.
  animator->SetCameraRelativeToTransform(car_->transform(), view.StartScreenParameters, false, true);
  animator->SetFov(view.StartScreenFov());
  animator->BlendCameraBehaviours(std::make_shared<game::CameraStaticBehaviour>(),
                                  std::make_shared<game::FollowCarCameraBehaviour>(
                                      *car_, view, *level.GetRoadSlicesMap(), framework::EUpdateLayer::Physics),
                                  view.StartScreenToGameTransitionTime, view.StartScreenToGameTransitionCurve);
  // Switched on last, so that touches don't drive a car whose level is still being set up.
  game::InputController::Instance().SetIsActive(true);
  engine::Log::Info(engine::Format("Race on {0}: level {1} of {2}.", config.levelPrefabName, levelIndex_ + 1, count));
}

}  // namespace game_app
