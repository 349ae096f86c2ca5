/*
 * Drives the player's car through a level by feeding timed touch events to the input system and
 * running engine frames one after another. The constructor brings up the update layers, the input
 * and the car; Drive then loads the level, lets onStart add to the run, and loops over frames,
 * lane changes and measurements until the run is done or out of time. Press, Release and DragBy
 * only queue events, which take effect when Frames runs. The car list and input controller are
 * shared with the game, so the order of set-up and clean-up matters.
 */
#include "apps/tuning/harness/tuning_harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/game_object.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "framework/update/updates_system.h"
#include "game/flow/scene/start_traffic_light_animator.h"
#include "game/data/the.h"
#include "game/flow/level/race_setup.h"
#include "game/flow/race_components.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/cars/race_cars.h"
#include "game/race/input/input_controller.h"
#include "game/race/input/player_car_control_input_module.h"
#include "game/race/obstacles/signed_track_distance.h"
#include "game/race/track/level_prefab_config.h"

namespace tuning {
namespace {

constexpr float kLaneReachedTolerance = 0.5f;
constexpr int kDragFrames = 6;
// Beyond the drags: the first press, the last release and two events per regrip after a respawn.
constexpr size_t kSpareInputEvents = 256;
constexpr size_t kSpareRespawnRecords = 256;

}  // namespace

const char* ReasonName(game::ECarCrashReason reason) {
  switch (reason) {
    case game::ECarCrashReason::ObstacleCollision: return "ObstacleCollision";
    case game::ECarCrashReason::OffTrack: return "OffTrack";
    case game::ECarCrashReason::TurnedOver: return "TurnedOver";
    case game::ECarCrashReason::Stuck: return "Stuck";
    default: return "Undefined";
  }
}

std::string TuningReport::ToText() const {
  char line[256];
  std::snprintf(line, sizeof(line), "%-9s lap %s %7.2f s  top %6.1f km/h  mean %6.1f km/h  slowest lane change %5.2f s  respawns %zu",
                level.c_str(), lapCompleted ? "done" : "NOT DONE", lapTime, topSpeed, meanSpeed, slowestLaneChange,
                respawns.size());
  std::string text = line;
  for (const RespawnRecord& respawn : respawns) {
    std::snprintf(line, sizeof(line), "\n          respawn: %s at %.1f m", ReasonName(respawn.reason),
                  respawn.distanceFromStart);
    text += line;
  }
  return text;
}

// The order counts: the layers manager is built on the ticker, and the input controller can join
// the Input layer only once the layers exist.
void PrepareRaceSystems() {
  framework::UpdatesSystem* ticker = framework::UpdatesSystem::CreateInstanceIfNone(false);
  framework::UpdateLayersManager::Create(*ticker);
  game::RegisterRaceComponents();
  framework::AddToUpdate(framework::EUpdateLayer::Input, &game::InputController::Instance());
  game::InputController::Instance().SetInputModule<game::PlayerCarControlInputModule>();
}

game::PlayerCarActor* CreatePlayerCar() {
  engine::TemplateHandle carTemplate = engine::ResourceStore::Current().Load<engine::Template>(game::PlayerCarActor::kResourcePath);
  if (carTemplate == nullptr) return nullptr;
  game::PlayerCarActor* car = carTemplate->Instantiate()->GetComponent<game::PlayerCarActor>();
  car->MakeCurrent();
  // Replaces the whole shared list, so opponents have to be added after this.
  game::RaceCars::All() = {engine::Ref<game::CarActor>(car)};
  return car;
}

TuningHarness::TuningHarness() {
  PrepareRaceSystems();
  inputSystem_ = std::make_unique<engine::InputSystem>(input_);
  // Queued at time 0, ahead of any touch, because the finger positions are worked out from this
  // screen size.
  input_.Add(0.0, engine::InputEvent::ScreenSize(ScreenWidth, ScreenHeight));
  car_ = CreatePlayerCar();
}

TuningHarness::~TuningHarness() {
  game::RaceCars::All().clear();
  game::PlayerCarControls::SetSource(nullptr);
}

// Every frame advances by the same FrameTime, however long it really takes to compute.
void TuningHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine::Engine::Current().RunFrame(FrameTime);
  }
}

void TuningHarness::Press(float x) {
  fingerX_ = x;
  input_.Add(engine::Time::unscaledTime(), engine::InputEvent::FingerDown(1, {fingerX_, ScreenHeight * 0.3f}));
}

void TuningHarness::Release() { input_.Add(engine::Time::unscaledTime(), engine::InputEvent::FingerUp(1, {fingerX_, ScreenHeight * 0.3f})); }

// Takes kDragFrames + 1 frames: six moves in equal steps, then one for the lift. The new press is
// queued at the end and is read by the caller's next frame.
void TuningHarness::DragBy(float pixels) {
  for (int i = 1; i <= kDragFrames; ++i) {
    input_.Add(engine::Time::unscaledTime(), engine::InputEvent::FingerMove(1, {fingerX_ + pixels * static_cast<float>(i) / kDragFrames,
                                                        ScreenHeight * 0.3f}));
    Frames(1);
  }
  // Lift and put the finger back in the middle, away from the edge-hold zones, in one frame.
  fingerX_ += pixels;
  // fingerX_ already holds the end of the drag, so the finger lifts where the last move left it.
  Release();
  Frames(1);
  Press(ScreenWidth * 0.5f);
}

std::vector<LaneChange> TuningHarness::LaneSweep(float lapLength, float spacing) {
  std::vector<LaneChange> changes;
  const float lanes[] = {-4.0f, 0.0f, 4.0f, 0.0f};
  int i = 0;
  // Stops half a spacing short of the end, leaving room to finish the last change. For 1000 m at
  // 150 m the limit is 925 m: changes at 150, 300, 450, 600, 750 and 900 m to lanes -4, 0, 4, 0,
  // -4, 0.
  for (float d = spacing; d < lapLength - spacing * 0.5f; d += spacing) changes.push_back({d, lanes[i++ % 4]});
  return changes;
}

TuningReport TuningHarness::Drive(const TuningRun& run) {
  TuningReport report;
  report.level = run.level;
  // The game's own way from a level name to cars on the grid.
  if (car_ == nullptr || !game::RaceSetup::LoadLevelNow(run.level) || !game::RaceSetup::PlaceCarsOnGrid()) return report;
  game::LevelPrefabConfig& level = *game::LevelPrefabConfig::Current();
  // On an open track the lap runs from the start point to the finish: with 1000 m of track, a
  // start at 0.1 and a finish at 900 m, it is 800 m.
  const float lapLength = level.IsRaceTrackLooped()
                              ? level.TrackLength()
                              : level.TrackFinishPointDistanceFromStart() - level.TrackLength() * level.NormalizedTrackStartPoint();

  game::EventManager& events = game::The::EventManager();
  // Crash detections and obstacle hits of any car go into the same list, told apart by instance ID
  // and reason.
  auto crash = events.CarCrashDetected.Subscribe([&](game::CarActor* car, const game::CarCrashData& data) {
    report.respawns.push_back({car->InstanceID(), data.crashReason, data.distanceFromStart});
  });
  auto hit = events.CarCollidedWithObstacle.Subscribe([&](game::CarActor* car, const game::CarCrashData& data) {
    report.respawns.push_back({car->InstanceID(), data.crashReason, data.distanceFromStart});
  });
  // A player whose car was put back lifts the finger and presses again to drive on.
  bool regrip = false;
  // Only a flag is set, because the event comes while a frame is running; the loop does the
  // regrip, which runs a frame of its own, between frames.
  auto respawned = events.CarRespawned.Subscribe([&](game::CarActor*) { regrip = true; });

  if (run.onStart) run.onStart();
  // Room made before the start (onStart may set the lane changes): a drag, a regrip or a crash
  // record mid-race allocates nothing.
  input_.Reserve(run.laneChanges.size() * (kDragFrames + 2) + kSpareInputEvents);
  report.respawns.reserve(kSpareRespawnRecords);
  game::InputController::Instance().SetIsActive(true);
  Press(ScreenWidth * 0.5f);
  float progress = 0.0f;
  float lastDistance = car_->DistanceFromStart();
  double speedSum = 0.0;
  int samples = 0;
  size_t nextChange = 0;
  float laneChangeStart = -1.0f;
  float laneTarget = 0.0f;
  float elapsed = 0.0f;
  const double start = engine::Time::time();
  while (elapsed < run.maxSeconds) {
    if (regrip) {
      regrip = false;
      Release();
      Frames(1);
      Press(ScreenWidth * 0.5f);
    }
    // A change that falls due during a respawn is put off, not dropped: nextChange moves on only
    // when the drag is made.
    if (nextChange < run.laneChanges.size() && progress >= run.laneChanges[nextChange].atDistance && !car_->IsRespawning()) {
      laneTarget = run.laneChanges[nextChange++].lane;
      // The drag covers the gap from the current target lane, not from where the car is. With 50
      // pixels per unit and equal screen widths, going from 0 to -4 is a drag of -200 pixels.
      const float pixels = (laneTarget - car_->TargetPositionTargetLateralOffset()) *
                           game::The::GlobalGameParameters().SwipeLengthToOffsetByOneUnit * ScreenWidth /
                           game::PlayerCarControlInputModule::ReferenceScreenWidth;
      laneChangeStart = elapsed;
      DragBy(pixels);
    } else {
      Frames(1);
    }
    elapsed = static_cast<float>(engine::Time::time() - start);

    const float distance = car_->DistanceFromStart();
    // Summed from signed steps, so it keeps growing past one lap, as lane changes set for later
    // laps need, and shrinks when the car is put back.
    progress += game::SignedTrackDistance(distance, lastDistance);
    lastDistance = distance;
    const float speed = car_->SpeedInKmPerHour();
    report.topSpeed = std::max(report.topSpeed, speed);
    speedSum += speed;
    ++samples;
    if (laneChangeStart >= 0.0f && std::fabs(car_->LateralOffset() - laneTarget) < kLaneReachedTolerance) {
      report.slowestLaneChange = std::max(report.slowestLaneChange, elapsed - laneChangeStart);
      laneChangeStart = -1.0f;
    }
    // A given isDone replaces the distance test altogether; lapCompleted then means that isDone
    // held.
    if (run.isDone ? run.isDone() : progress >= lapLength) {
      report.lapCompleted = true;
      break;
    }
  }
  // A change still pending at the end overrides the times measured before with -1.
  if (laneChangeStart >= 0.0f) report.slowestLaneChange = -1.0f;
  report.lapTime = elapsed;
  report.meanSpeed = samples > 0 ? static_cast<float>(speedSum / samples) : 0.0f;
  // The lift needs one more frame to be read while the input is still active.
  Release();
  Frames(1);
  game::InputController::Instance().SetIsActive(false);
  events.CarCrashDetected.Unsubscribe(crash);
  events.CarCollidedWithObstacle.Unsubscribe(hit);
  events.CarRespawned.Unsubscribe(respawned);
  return report;
}

}  // namespace tuning
