/*
 * Plays one race from seed to result and gathers what happened into a record that can print
 * itself. Run sets up the cars through a tuning harness, subscribes to the standings events and
 * hands the harness a start callback and an end test; the harness then runs the frame loop and
 * calls back into Run's locals. The race, its observer and the racing line driver are made inside
 * the start callback, once a level is there. Afterwards the result is put together by index in the
 * shared race car list, which ties events, observer counts and CarResult entries together.
 */
#include "apps/race_runner/runner/race_runner.h"

#include <cstdio>
#include <memory>

#include "apps/race_runner/runner/racing_line_driver.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/resources/resource_store.h"
#include "game/data/parameters/ai_car_profile.h"
#include "game/data/parameters/ai_parameters.h"
#include "game/data/the.h"
#include "game/flow/car_look/car_neon_handler.h"
#include "game/flow/car_look/particles_handler_by_car_speed.h"
#include "game/flow/car_look/trail_lifetime_by_car_speed.h"
#include "game/flow/render/car_reflection_matrix_rotator.h"
#include "game/flow/render/car_shadow_map_coordinates_calculator.h"
#include "game/flow/render/motion_blur_disabled.h"
#include "game/flow/sound/car_engine_sounds.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/cars/race_cars.h"
#include "game/race/input/input_controller.h"
#include "game/race/input/idle_input_module.h"
#include "game/race/track/level_prefab_config.h"
#include "game/ui/hud/car_labels/car_hud_spawner.h"
#include "sdk/engine_sound/engine_sound.h"
#include "sdk/vehicle_visuals/wheel_visual.h"

namespace race_runner {
namespace {

// Enough for every lap and finish of a long race without growing mid-race.
constexpr size_t kEventsReserved = 256;

// The last enumerator is served by the default, so a newly added event needs its own case here or
// it prints as a place change.
const char* EventName(EStandingsEvent type) {
  switch (type) {
    case EStandingsEvent::LapCompletedByCar: return "LapCompletedByCar";
    case EStandingsEvent::LapCompletedByPlayer: return "LapCompletedByPlayer";
    case EStandingsEvent::CarFinished: return "CarFinished";
    case EStandingsEvent::PlayerFinished: return "PlayerFinished";
    default: return "PlayerCarPlaceInRaceChanged";
  }
}

template <class T>
void DisableAll(engine::GameObject& root) {
  for (T* component : root.GetComponentsInChildren<T>(true)) component->SetEnabled(false);
}

// What only a drawn or heard frame needs: the wheel models following their wheels, the engine
// sound's layer mix and its voices, the per-frame values of the car's paint (motion blur, the
// baked shadow strip, reflections), the neon, trails and speed particles, and the labels over the
// cars (the opponents' are never made). None of it feeds back into the race. Stopped before the level
// loads, so the opponents' engine sounds never load their loops, and the loops the player's car
// loaded go before the level's text is read.
void StopPresentation(const std::vector<engine::Ref<game::CarActor>>& cars) {
  for (const engine::Ref<game::CarActor>& car : cars) {
    if (!car) continue;
    engine::GameObject& root = car->gameObject();
    DisableAll<sdk::WheelVisual>(root);
    DisableAll<game::LayeredEngineSoundCarController>(root);
    DisableAll<game::MotionBlurDisabled>(root);
    DisableAll<game::CarShadowMapCoordinatesCalculator>(root);
    DisableAll<game::CarReflectionMatrixRotator>(root);
    DisableAll<game::CarNeonHandler>(root);
    DisableAll<game::TrailLifetimeByCarSpeed>(root);
    DisableAll<game::ParticlesHandlerByCarSpeed>(root);
    DisableAll<game::CarHUDSpawner>(root);
    for (sdk::EngineSound* sound : root.GetComponentsInChildren<sdk::EngineSound>(true)) {
      sound->SetEnabled(false);
      // The voices let go of their clips here, ahead of the unload below, so they no longer hold
      // the loops when it looks for unused assets.
      for (const engine::Ref<engine::AudioSource>& voice : sound->voices())
        if (engine::AudioSource* source = voice.get()) source->SetClip(nullptr);
    }
  }
  engine::ResourceStore::Current().UnloadUnusedAssets();
}

// The name of the opponent's profile asset ("Aggressive"), looked up among the tuning's profiles.
std::string ProfileName(const game::CarActor& car) {
  // A car that is not an AICarActor, such as the player's, gets an empty name, and so does an
  // opponent without a profile.
  const auto* bot = dynamic_cast<const game::AICarActor*>(&car);
  if (bot == nullptr || bot->AIProfile() == nullptr) return {};
  const game::AIParameters& parameters = game::The::AIParameters();
  std::vector<std::string> paths{parameters.DefaultAICarProfile};
  for (const game::AICarProfileUsageDefinition& usage : parameters.AICarProfiles) paths.push_back(usage.aiCarProfile);
  for (const std::string& path : paths) {
    // The profile is recognised by address: each candidate is loaded and compared with the one the
    // bot holds, the default first. For a path with no slash, npos + 1 wraps to 0 and the whole
    // path is the name.
    if (engine::ResourceStore::Current().LoadData<game::AICarProfile>(path) == bot->AIProfile())
      return path.substr(path.find_last_of('/') + 1);
  }
  return "other";
}

}  // namespace

// Each piece is formatted into one reused 256-byte buffer and appended; snprintf cuts a longer
// piece short instead of writing past the end.
std::string RaceResult::ToText() const {
  char line[256];
  std::snprintf(line, sizeof(line), "%-9s seed %u  laps %d  player %s place %d  %.2f s", level.c_str(), seed, lapsNumber,
                isPlayerFinished ? "finished" : "NOT FINISHED", playerPlace, raceSeconds);
  std::string text = line;
  // The printed index is the one the leader, STUCK and event lines below use, so they can be
  // matched to this list.
  for (size_t i = 0; i < cars.size(); ++i) {
    const CarResult& car = cars[i];
    std::snprintf(line, sizeof(line), "\n  car %zu %-10s place %d ", i, car.isPlayer ? "(player)" : car.profile.c_str(),
                  car.place);
    text += line;
    if (car.isFinished) {
      std::snprintf(line, sizeof(line), "finished at %.2f s", car.finishTime);
    } else {
      std::snprintf(line, sizeof(line), "not finished");
    }
    text += line;
    text += "  laps";
    for (float lapTime : car.lapTimes) {
      std::snprintf(line, sizeof(line), " %.2f", lapTime);
      text += line;
    }
    std::snprintf(line, sizeof(line), "  respawns %d", car.respawns);
    text += line;
    for (const tuning::RespawnRecord& crash : car.crashes) {
      std::snprintf(line, sizeof(line), "\n    crash: %s at %.1f m", tuning::ReasonName(crash.reason), crash.distanceFromStart);
      text += line;
    }
  }
  text += "\n  leaders:";
  for (const LeadChange& change : leadChanges) {
    std::snprintf(line, sizeof(line), " car %d from %.2f s;", change.carIndex, change.time);
    text += line;
  }
  for (const StuckRecord& record : stuck) {
    std::snprintf(line, sizeof(line), "\n  STUCK: car %d at %.1f m, %.2f s", record.carIndex, record.distanceFromStart,
                  record.time);
    text += line;
  }
  if (opponentCrashEventsAfterFinish > 0) {
    std::snprintf(line, sizeof(line), "\n  crash events of finished opponents: %d", opponentCrashEventsAfterFinish);
    text += line;
  }
  for (const StandingsEventRecord& event : events) {
    std::snprintf(line, sizeof(line), "\n  %7.2f s %s car %d value %d", event.time, EventName(event.type), event.carIndex,
                  event.value);
    text += line;
  }
  return text;
}

RaceRunner::RaceRunner(OpponentsProvider opponents) : opponents_(std::move(opponents)) {}

RaceResult RaceRunner::Run(const RaceSettings& settings) {
  // Seeded before the harness makes the player's car and the provider brings the opponents, so
  // whatever they draw from engine::Random repeats with the seed too.
  engine::Random::Seed(settings.seed);
  RaceResult result;
  result.level = settings.level;
  result.seed = settings.seed;
  result.events.reserve(kEventsReserved);

  tuning::TuningHarness harness;
  // This is the shared list itself, filled with the player's car by the harness constructor and
  // cleared by its destructor, so it is taken after the harness exists. With a carCount of 4 and a
  // provider that brings 3 opponents, they get indices 0 to 2 and the player's car 3.
  std::vector<engine::Ref<game::CarActor>>& cars = game::RaceCars::All();
  if (settings.carCount > 1) AddOpponents(cars, opponents_, settings.carCount - 1);
  if (!settings.presentation) StopPresentation(cars);
  auto indexOf = [&cars](const game::CarActor* car) {
    for (size_t i = 0; i < cars.size(); ++i) {
      if (cars[i].get() == car) return static_cast<int>(i);
    }
    return -1;
  };

  // Declared after the harness so they are destroyed before it, and the observer after the race
  // because it refers to the race's standings.
  std::unique_ptr<game::RaceStart> race;
  std::unique_ptr<RaceObserver> observer;
  std::unique_ptr<RacingLineDriver> racingLine;
  double startTime = 0.0;
  auto now = [&startTime] { return static_cast<float>(engine::Time::time() - startTime); };
  auto record = [&](EStandingsEvent type, int carIndex, int value) {
    result.events.push_back({now(), type, carIndex, value});
  };
  game::EventManager& events = game::The::EventManager();
  auto lap = events.LapCompletedByCar.Subscribe(
      [&](game::CarActor* car, int passes) { record(EStandingsEvent::LapCompletedByCar, indexOf(car), passes); });
  auto playerLap = events.LapCompletedByPlayer.Subscribe(
      [&](int passes) { record(EStandingsEvent::LapCompletedByPlayer, -1, passes); });
  auto finished = events.CarFinished.Subscribe(
      [&](game::CarActor* car) { record(EStandingsEvent::CarFinished, indexOf(car), 0); });
  // The player lifts the finger at the finish, as the game's input does once the race is over.
  auto playerFinished = events.PlayerFinished.Subscribe([&] {
    record(EStandingsEvent::PlayerFinished, -1, 0);
    game::InputController::Instance().SetIdleInputModule();
  });
  auto place = events.PlayerCarPlaceInRaceChanged.Subscribe(
      [&](int value) { record(EStandingsEvent::PlayerCarPlaceInRaceChanged, -1, value); });

  tuning::TuningRun run;
  run.level = settings.level;
  run.maxSeconds = settings.maxSeconds;
  // Drive calls this once the level is loaded and the cars stand on the grid, which the lap count
  // and track length need. The clock is set before the observer is made, since the observer takes
  // startTime by value.
  run.onStart = [&] {
    game::LevelPrefabConfig& level = *game::LevelPrefabConfig::Current();
    result.lapsNumber = LapsOnCurrentLevel(settings.level, settings.lapsNumber);
    startTime = engine::Time::time();
    // The sweep covers the whole race, not one lap: 2 laps of 1000 m at 150 m spacing give 12
    // changes, from 150 m to 1800 m.
    if (settings.scriptedPlayer == EScriptedPlayer::LaneSweep) {
      // Drive reads the run it was given, so the sweep set here, once the track is known, is driven.
      run.laneChanges = tuning::TuningHarness::LaneSweep(level.TrackLength() * static_cast<float>(result.lapsNumber), 150.0f);
    } else {
      // laneChanges stays empty here, so Drive merely holds the finger down and this driver sets
      // the lane.
      racingLine = std::make_unique<RacingLineDriver>(harness.Car());
    }
    // As the game does once a level is set up: the level's template and what only its load used go.
    engine::ResourceStore::Current().UnloadUnusedAssets();
    race = std::make_unique<game::RaceStart>(cars, result.lapsNumber);
    observer = std::make_unique<RaceObserver>(cars, race->standings(), startTime);
    race->Go();
  };
  // The player's finish fixes the player's place; the race runs on until the opponents are in too.
  run.isDone = [&] { return race != nullptr && race->IsEveryCarFinished(); };
  // Blocks until isDone holds or maxSeconds have passed. Of its report only the crash records are
  // used below; they cover every car.
  const tuning::TuningReport report = harness.Drive(run);
  racingLine.reset();

  // The handlers hold references to locals of this function, so each must be gone before any
  // return below.
  events.LapCompletedByCar.Unsubscribe(lap);
  events.LapCompletedByPlayer.Unsubscribe(playerLap);
  events.CarFinished.Unsubscribe(finished);
  events.PlayerFinished.Unsubscribe(playerFinished);
  events.PlayerCarPlaceInRaceChanged.Unsubscribe(place);
  // Drive also comes back without calling onStart when there is no player's car or the grid could
  // not be filled; the result then carries just the level and seed it was given.
  if (race == nullptr) return result;  // the level did not load
  game::CarsRaceDataUpdateSystem* standings = &race->standings();

  result.raceSeconds = now();
  result.isPlayerFinished = standings->IsPlayerFinished();
  result.playerPlace = standings->PlayerCarPlace();
  result.leadChanges = observer->leadChanges();
  result.stuck = observer->stuck();
  result.opponentCrashEventsAfterFinish = observer->opponentCrashEventsAfterFinish();
  const auto& places = standings->CarIDToCarPlaceMap();
  for (size_t i = 0; i < cars.size(); ++i) {
    // The entry is added before the checks, so a car without a standings record still takes its
    // slot with default values. Without that, result.cars would no longer line up with the car
    // indices in the events.
    CarResult& car = result.cars.emplace_back();
    const game::CarActor* raceCar = cars[i].get();
    const game::CarRaceData* data = raceCar != nullptr ? standings->GetCarRaceData(*raceCar) : nullptr;
    if (data == nullptr) continue;
    car.isPlayer = data->IsPlayer();
    car.isFinished = data->isFinished;
    car.profile = ProfileName(*raceCar);
    car.respawns = observer->respawns()[i];
    const auto placeOfCar = places.find(data->CarInstanceID());
    car.place = placeOfCar != places.end() ? placeOfCar->second : 0;
    // The report mixes the crashes of all cars in one list, so they are sorted out by instance ID.
    for (const tuning::RespawnRecord& crash : report.respawns) {
      if (crash.carInstanceID == data->CarInstanceID()) car.crashes.push_back(crash);
    }
  }
  observer.reset();
  // A lap event carries the time since the start, so a lap's length is the difference from that
  // car's previous lap event. Events at 40.0 s and 82.5 s give laps of 40.0 and 42.5; the first is
  // measured from 0.
  std::vector<float> lapEnds(result.cars.size(), 0.0f);
  for (const StandingsEventRecord& event : result.events) {
    if (event.type == EStandingsEvent::CarFinished && event.carIndex >= 0)
      result.cars[static_cast<size_t>(event.carIndex)].finishTime = event.time;
    if (event.type != EStandingsEvent::LapCompletedByCar || event.carIndex < 0) continue;
    const size_t index = static_cast<size_t>(event.carIndex);
    result.cars[index].lapTimes.push_back(event.time - lapEnds[index]);
    lapEnds[index] = event.time;
  }
  return result;
}

}  // namespace race_runner
