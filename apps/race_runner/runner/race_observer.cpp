/*
 * Records lead changes, respawns, stuck cars and crashes after the finish while a race runs.
 * Events feed the respawn and crash counts, while a LateUpdate call compares places and speeds
 * with what was stored before. A car is known by its position in `cars_`, which also indexes the
 * respawn counts and slow times, so positions must not shift during a race. The destructor undoes
 * each registration with the same object and method.
 */
#include "apps/race_runner/runner/race_observer.h"

#include "engine/core/time.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/the.h"
#include "game/race/cars/car_actor.h"
#include "game/race/standings/cars_race_data_update_system.h"

namespace race_runner {
namespace {

// Room made before the start, so that recording mid-race allocates nothing.
constexpr size_t kLeadChangesReserved = 1024;
// Not a limit: further entries still fit, at the cost of an allocation.
constexpr size_t kStuckReserved = 64;

}  // namespace

RaceObserver::RaceObserver(const std::vector<engine::Ref<game::CarActor>>& cars, game::CarsRaceDataUpdateSystem& standings,
                           double startTime)
    : cars_(cars), standings_(standings), startTime_(startTime), respawns_(cars.size(), 0), slowSeconds_(cars.size(), 0.0f) {
  leadChanges_.reserve(kLeadChangesReserved);
  stuck_.reserve(kStuckReserved);
  game::EventManager& events = game::The::EventManager();
  events.CarRespawned.Subscribe({this, &RaceObserver::OnCarRespawned});
  events.CarCrashDetected.Subscribe({this, &RaceObserver::OnCrash});
  events.CarCollidedWithObstacle.Subscribe({this, &RaceObserver::OnCrash});
  events.CarDead.Subscribe({this, &RaceObserver::OnCarDead});
  framework::AddToUpdate(framework::EUpdateLayer::LateUpdate, this);
}

RaceObserver::~RaceObserver() {
  game::EventManager& events = game::The::EventManager();
  events.CarRespawned.Unsubscribe({this, &RaceObserver::OnCarRespawned});
  events.CarCrashDetected.Unsubscribe({this, &RaceObserver::OnCrash});
  events.CarCollidedWithObstacle.Unsubscribe({this, &RaceObserver::OnCrash});
  events.CarDead.Unsubscribe({this, &RaceObserver::OnCarDead});
  framework::RemoveFromUpdate(framework::EUpdateLayer::LateUpdate, this);
}

int RaceObserver::IndexOf(const game::CarActor* car) const {
  for (size_t i = 0; i < cars_.size(); ++i) {
    if (cars_[i].get() == car) return static_cast<int>(i);
  }
  // A car outside this race gives -1, which must be tested for before it is used as an index.
  return -1;
}

// Race time: engine time 95.5 with a start at 80.0 gives 15.5.
float RaceObserver::Now() const { return static_cast<float>(engine::Time::time() - startTime_); }

void RaceObserver::UpdateObject(float deltaTime) {
  const auto& places = standings_.CarIDToCarPlaceMap();
  for (size_t i = 0; i < cars_.size(); ++i) {
    const game::CarActor* car = cars_[i].get();
    // A car that is gone is skipped but keeps its index, so the others keep theirs.
    if (car == nullptr) continue;
    const auto place = places.find(car->InstanceID());
    // Adds an entry only when the leader differs from the last one recorded: leaders 2, 2, 0, 2
    // give three entries, the first being the first leader seen.
    if (place != places.end() && place->second == 1 &&
        (leadChanges_.empty() || leadChanges_.back().carIndex != static_cast<int>(i))) {
      leadChanges_.push_back({Now(), static_cast<int>(i)});
    }
    const game::CarRaceData* record = standings_.GetCarRaceData(*car);
    // Cars that have finished, are respawning or have no standings record may stand still without
    // counting as slow.
    const bool slow = record != nullptr && !record->isFinished && !car->IsRespawning() &&
                      car->SpeedInKmPerHour() < StuckSpeedKmPerHour;
    if (!slow) {
      slowSeconds_[i] = 0.0f;
      continue;
    }
    // Testing before and after the addition records only the tick that crosses the limit. If it
    // were 5 s, going from 4.5 to 5.0 would add an entry and from 5.0 to 5.5 would not. A car that
    // gets going and stalls again earns a new one.
    const bool wasStuck = slowSeconds_[i] >= StuckSeconds;
    slowSeconds_[i] += deltaTime;
    if (!wasStuck && slowSeconds_[i] >= StuckSeconds) stuck_.push_back({Now(), static_cast<int>(i), car->DistanceFromStart()});
  }
}

void RaceObserver::OnCarRespawned(game::CarActor* car) {
  const int index = IndexOf(car);
  if (index >= 0) ++respawns_[static_cast<size_t>(index)];
}

void RaceObserver::OnCrash(game::CarActor* car, const game::CarCrashData&) { CountIfFinishedOpponent(car); }

void RaceObserver::OnCarDead(game::CarActor* car) { CountIfFinishedOpponent(car); }

// Counts events, not cars: two crashes of one finished opponent add 2. The player's car and cars
// still racing are left out.
void RaceObserver::CountIfFinishedOpponent(game::CarActor* car) {
  if (car == nullptr) return;
  const game::CarRaceData* record = standings_.GetCarRaceData(*car);
  if (record != nullptr && record->isFinished && !record->IsPlayer()) ++crashEventsAfterFinish_;
}

}  // namespace race_runner
