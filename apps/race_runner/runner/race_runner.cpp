#include "apps/race_runner/runner/race_runner.h"

#include <cstdio>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/data/the.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/cars/race_cars.h"
#include "game/race/track/level_prefab_config.h"

namespace race_runner {
namespace {

// Enough for every lap and finish of a long race without growing mid-race.
constexpr size_t kEventsReserved = 256;

const char* EventName(EStandingsEvent type) {
  switch (type) {
    case EStandingsEvent::LapCompletedByCar: return "LapCompletedByCar";
    case EStandingsEvent::LapCompletedByPlayer: return "LapCompletedByPlayer";
    case EStandingsEvent::CarFinished: return "CarFinished";
    case EStandingsEvent::PlayerFinished: return "PlayerFinished";
    default: return "PlayerCarPlaceInRaceChanged";
  }
}

}  // namespace

std::string RaceResult::ToText() const {
  char line[256];
  std::snprintf(line, sizeof(line), "%-9s seed %u  laps %d  player %s place %d  %.2f s", level.c_str(), seed, lapsNumber,
                isPlayerFinished ? "finished" : "NOT FINISHED", playerPlace, raceSeconds);
  std::string text = line;
  for (size_t i = 0; i < cars.size(); ++i) {
    const CarResult& car = cars[i];
    std::snprintf(line, sizeof(line), "\n  car %zu%s place %d %s  laps", i, car.isPlayer ? " (player)" : "", car.place,
                  car.isFinished ? "finished" : "not finished");
    text += line;
    for (float lapTime : car.lapTimes) {
      std::snprintf(line, sizeof(line), " %.2f", lapTime);
      text += line;
    }
    for (const tuning::RespawnRecord& respawn : car.respawns) {
      std::snprintf(line, sizeof(line), "\n    respawn: %s at %.1f m", tuning::ReasonName(respawn.reason), respawn.distanceFromStart);
      text += line;
    }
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
  engine::Random::Seed(settings.seed);
  RaceResult result;
  result.level = settings.level;
  result.seed = settings.seed;
  result.events.reserve(kEventsReserved);

  tuning::TuningHarness harness;
  std::vector<engine::Ref<game::CarActor>>& cars = game::RaceCars::All();
  if (settings.carCount > 1) AddOpponents(cars, opponents_, settings.carCount - 1);
  auto indexOf = [&cars](const game::CarActor* car) {
    for (size_t i = 0; i < cars.size(); ++i) {
      if (cars[i].get() == car) return static_cast<int>(i);
    }
    return -1;
  };

  std::unique_ptr<game::RaceStart> race;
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
  auto playerFinished = events.PlayerFinished.Subscribe([&] { record(EStandingsEvent::PlayerFinished, -1, 0); });
  auto place = events.PlayerCarPlaceInRaceChanged.Subscribe(
      [&](int value) { record(EStandingsEvent::PlayerCarPlaceInRaceChanged, -1, value); });

  tuning::TuningRun run;
  run.level = settings.level;
  run.maxSeconds = settings.maxSeconds;
  run.onStart = [&] {
    game::LevelPrefabConfig& level = *game::LevelPrefabConfig::Current();
    result.lapsNumber = LapsOnCurrentLevel(settings.level, settings.lapsNumber);
    // Drive reads the run it was given, so the sweep set here, once the track is known, is driven.
    run.laneChanges = tuning::TuningHarness::LaneSweep(level.TrackLength() * static_cast<float>(result.lapsNumber), 150.0f);
    startTime = engine::Time::time();
    race = std::make_unique<game::RaceStart>(cars, result.lapsNumber);
    race->Go();
  };
  // The player's finish fixes the player's place; the race runs on until the opponents are in too.
  run.isDone = [&] { return race != nullptr && race->IsEveryCarFinished(); };
  const tuning::TuningReport report = harness.Drive(run);

  events.LapCompletedByCar.Unsubscribe(lap);
  events.LapCompletedByPlayer.Unsubscribe(playerLap);
  events.CarFinished.Unsubscribe(finished);
  events.PlayerFinished.Unsubscribe(playerFinished);
  events.PlayerCarPlaceInRaceChanged.Unsubscribe(place);
  if (race == nullptr) return result;  // the level did not load
  game::CarsRaceDataUpdateSystem* standings = &race->standings();

  result.raceSeconds = now();
  result.isPlayerFinished = standings->IsPlayerFinished();
  result.playerPlace = standings->PlayerCarPlace();
  const auto& places = standings->CarIDToCarPlaceMap();
  for (const engine::Ref<game::CarActor>& raceCar : cars) {
    CarResult& car = result.cars.emplace_back();
    const game::CarRaceData* data = raceCar.get() != nullptr ? standings->GetCarRaceData(*raceCar.get()) : nullptr;
    if (data == nullptr) continue;
    car.isPlayer = data->IsPlayer();
    car.isFinished = data->isFinished;
    const auto placeOfCar = places.find(data->CarInstanceID());
    car.place = placeOfCar != places.end() ? placeOfCar->second : 0;
    for (const tuning::RespawnRecord& respawn : report.respawns) {
      if (respawn.carInstanceID == data->CarInstanceID()) car.respawns.push_back(respawn);
    }
  }
  std::vector<float> lapEnds(result.cars.size(), 0.0f);
  for (const StandingsEventRecord& event : result.events) {
    if (event.type != EStandingsEvent::LapCompletedByCar || event.carIndex < 0) continue;
    const size_t index = static_cast<size_t>(event.carIndex);
    result.cars[index].lapTimes.push_back(event.time - lapEnds[index]);
    lapEnds[index] = event.time;
  }
  return result;
}

}  // namespace race_runner
