#include "game/race/standings/cars_race_data_update_system.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/the.h"
#include "game/race/track/road_slices_map.h"

namespace game {

CarsRaceDataUpdateSystem::CarsRaceDataUpdateSystem(const std::vector<engine::Ref<CarActor>>& cars,
                                                   const RoadSlicesMap& roadSlicesMap, float normalizedTrackStartPoint,
                                                   float normalizedTrackFinishPoint, int lapsNumber,
                                                   bool isStartMergedWithFinish)
    : trackLength(roadSlicesMap.TrackLength()),
      halfOfTrackLength(roadSlicesMap.TrackLength() * 0.5f),
      startPointDistanceFromStart(roadSlicesMap.Evaluate(normalizedTrackStartPoint).distanceFromStart),
      finishPointDistanceFromStart(roadSlicesMap.Evaluate(normalizedTrackFinishPoint).distanceFromStart),
      lapsNumberInRace(lapsNumber),
      isStartMergedWithFinish(isStartMergedWithFinish) {
  carsRaceData.reserve(cars.size());
  for (const engine::Ref<CarActor>& car : cars) {
    if (car.get() == nullptr) continue;
    CarRaceData& record = carsRaceData.emplace_back(*car.get(), trackLength, lapsNumber);
    record.isCurrentLapFinishPointPassed = isStartMergedWithFinish;
  }
  ranking.reserve(carsRaceData.size());
  carIDToCarPlaceMap.reserve(carsRaceData.size());
}

CarsRaceDataUpdateSystem::~CarsRaceDataUpdateSystem() {
  Disable();
  if (s_Current == this) s_Current = nullptr;
}

void CarsRaceDataUpdateSystem::Enable() {
  if (isEnabled) return;
  EventManager& events = The::EventManager();
  events.PlayerFinished.Subscribe({this, &CarsRaceDataUpdateSystem::OnPlayerFinished});
  events.LevelCleared.Subscribe({this, &CarsRaceDataUpdateSystem::Disable});
  framework::AddToUpdate(framework::EUpdateLayer::LateUpdate, this);
  isEnabled = true;
  s_Current = this;
}

void CarsRaceDataUpdateSystem::Disable() {
  if (!isEnabled) return;
  EventManager& events = The::EventManager();
  events.PlayerFinished.Unsubscribe({this, &CarsRaceDataUpdateSystem::OnPlayerFinished});
  events.LevelCleared.Unsubscribe({this, &CarsRaceDataUpdateSystem::Disable});
  framework::RemoveFromUpdate(framework::EUpdateLayer::LateUpdate, this);
  isEnabled = false;
  carIDToCarPlaceMap.clear();
}

CarRaceData* CarsRaceDataUpdateSystem::GetCarRaceData(const CarActor& car) {
  const int id = car.InstanceID();
  for (CarRaceData& record : carsRaceData) {
    if (record.CarInstanceID() == id) return &record;
  }
  return nullptr;
}

void CarsRaceDataUpdateSystem::UpdateObject(float) {
  EventManager& events = The::EventManager();
  // The ranking of the update in which the player finishes still counts (a pass on the line is
  // the result); from the next update the player's place is frozen.
  const bool isPlayerPlaceFrozen = isPlayerFinished;
  ++updatesCount;
  for (CarRaceData& record : carsRaceData) {
    const CarActor* car = record.carActor.get();
    if (record.isFinished || car == nullptr || car->IsRespawning()) continue;
    AdvanceRecord(record, car->DistanceFromStart());
    if (record.IsPlayer()) events.LevelProgressChanged.Invoke(PlayerLapProgress(record.carDistanceFromStart));
  }
  UpdatePlaces(isPlayerPlaceFrozen);
}

void CarsRaceDataUpdateSystem::AdvanceRecord(CarRaceData& record, float distance) {
  const float diff = distance - record.carDistanceFromStart;
  if (diff < 0.0f && -diff > halfOfTrackLength) {
    // Forward across distance 0. A finish pass jumped over in the same update counts here, once.
    ++record.lapsCompleted;
    if (record.lapsCompleted > 0 && record.finishPointsPassed < record.lapsCompleted &&
        !record.isCurrentLapFinishPointPassed) {
      OnFinishPointPassed(record);
    }
    record.isCurrentLapFinishPointPassed = IsFinishOfCurrentLapCounted(record);
  } else if (diff > halfOfTrackLength) {
    // Backward across distance 0: back on a lap whose finish was already counted (or before the
    // start), so passing the finish distance there must not count again.
    --record.lapsCompleted;
    record.isCurrentLapFinishPointPassed = IsFinishOfCurrentLapCounted(record);
  }
  record.carDistanceFromStart = distance;
  if (!record.isFinished && !record.isCurrentLapFinishPointPassed && distance >= finishPointDistanceFromStart) {
    OnFinishPointPassed(record);
  }
}

bool CarsRaceDataUpdateSystem::IsFinishOfCurrentLapCounted(const CarRaceData& record) const {
  // With start and finish merged the first lap's finish counts as passed at the start, so lap n
  // ends with pass n; otherwise lap n (0-based) ends with pass n + 1.
  const int passesAtEndOfCurrentLap = record.lapsCompleted + (isStartMergedWithFinish ? 0 : 1);
  return record.finishPointsPassed >= passesAtEndOfCurrentLap;
}

void CarsRaceDataUpdateSystem::OnFinishPointPassed(CarRaceData& record) {
  EventManager& events = The::EventManager();
  CarActor* car = record.carActor.get();
  record.isCurrentLapFinishPointPassed = true;
  ++record.finishPointsPassed;
  events.LapCompletedByCar.Invoke(car, record.finishPointsPassed);
  if (record.IsPlayer()) events.LapCompletedByPlayer.Invoke(record.finishPointsPassed);
  if (record.finishPointsPassed < lapsNumberInRace) return;
  record.isFinished = true;
  record.finishUpdate = updatesCount;
  events.CarFinished.Invoke(car);
  if (record.IsPlayer() && !isPlayerFinished) {
    isPlayerFinished = true;
    events.PlayerFinished.Invoke();
  }
}

float CarsRaceDataUpdateSystem::PlayerLapProgress(float distance) const {
  // Clamped, and 0 when start and finish coincide.
  return engine::Mathf::InverseLerp(startPointDistanceFromStart, finishPointDistanceFromStart, distance);
}

void CarsRaceDataUpdateSystem::UpdatePlaces(bool isPlayerPlaceFrozen) {
  ranking.clear();
  for (const CarRaceData& record : carsRaceData) ranking.push_back(&record);
  // Finished cars first, by the update in which they finished; cars over the line in the same
  // update by how far past it they are (list order on a tie); then the rest by distance.
  // A stable insertion sort: a field of a few cars, and std::stable_sort would take a buffer each time.
  const auto ranksBefore = [](const CarRaceData* a, const CarRaceData* b) {
    if (a->isFinished != b->isFinished) return a->isFinished;
    if (a->isFinished && a->finishUpdate != b->finishUpdate) return a->finishUpdate < b->finishUpdate;
    return a->TotalDistanceTravelled() > b->TotalDistanceTravelled();
  };
  for (size_t i = 1; i < ranking.size(); ++i)
    for (size_t k = i; k > 0 && ranksBefore(ranking[k], ranking[k - 1]); --k) std::swap(ranking[k], ranking[k - 1]);
  for (size_t i = 0; i < ranking.size(); ++i) {
    const int place = static_cast<int>(i) + 1;
    carIDToCarPlaceMap[ranking[i]->CarInstanceID()] = place;
    if (ranking[i]->IsPlayer() && !isPlayerPlaceFrozen && place != playerCarPlace) {
      playerCarPlace = place;
      The::EventManager().PlayerCarPlaceInRaceChanged.Invoke(place);
    }
  }
}

}  // namespace game
