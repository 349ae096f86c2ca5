#pragma once
// The standings of one race. After every frame (LateUpdate layer) it advances each car's record
// from the car's distance from the track start, counts laps by jumps of more than half the track,
// counts finish passes, ranks the cars by total distance and raises the lap, finish, progress and
// place events. The race set-up makes one per race over the race's car list and enables it;
// LevelCleared disables it. A disabled system keeps its records but empties its place map.
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "framework/update/updatable.h"
#include "game/race/standings/car_race_data.h"

namespace game {

class RoadSlicesMap;

class CarsRaceDataUpdateSystem final : public framework::IUpdatable {
 public:
  // Cars in race order (opponents first, the player's car last); null entries are skipped.
  CarsRaceDataUpdateSystem(const std::vector<engine::Ref<CarActor>>& cars, const RoadSlicesMap& roadSlicesMap,
                           float normalizedTrackStartPoint, float normalizedTrackFinishPoint, int lapsNumber,
                           bool isStartMergedWithFinish);
  ~CarsRaceDataUpdateSystem() override;
  CarsRaceDataUpdateSystem(const CarsRaceDataUpdateSystem&) = delete;
  CarsRaceDataUpdateSystem& operator=(const CarsRaceDataUpdateSystem&) = delete;

  // The system of the current race (the last one enabled and still alive), or null.
  static CarsRaceDataUpdateSystem* Current() { return s_Current; }

  void Enable();
  void Disable();
  bool IsEnabled() const { return isEnabled; }

  CarRaceData* GetCarRaceData(const CarActor& car);
  const std::vector<CarRaceData>& CarsRaceData() const { return carsRaceData; }
  int PlayerCarPlace() const { return playerCarPlace; }
  bool IsPlayerFinished() const { return isPlayerFinished; }
  float StartPointDistanceFromStart() const { return startPointDistanceFromStart; }
  float FinishPointDistanceFromStart() const { return finishPointDistanceFromStart; }
  // Car instance ID -> place, 1 = first.
  const std::unordered_map<int, int>& CarIDToCarPlaceMap() const { return carIDToCarPlaceMap; }

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

 private:
  void AdvanceRecord(CarRaceData& record, float distance);
  // After a wrap: whether the lap the car is now on already had its finish counted.
  bool IsFinishOfCurrentLapCounted(const CarRaceData& record) const;
  void OnFinishPointPassed(CarRaceData& record);
  float PlayerLapProgress(float distance) const;
  void UpdatePlaces(bool isPlayerPlaceFrozen);
  void OnPlayerFinished() { isPlayerFinished = true; }

  float trackLength;
  float halfOfTrackLength;
  float startPointDistanceFromStart;
  float finishPointDistanceFromStart;
  int lapsNumberInRace;
  bool isStartMergedWithFinish;
  std::vector<CarRaceData> carsRaceData;
  std::vector<const CarRaceData*> ranking;  // scratch for the sort, sized once
  int updatesCount = 0;
  int playerCarPlace = 0;
  bool isPlayerFinished = false;
  bool isEnabled = false;
  std::unordered_map<int, int> carIDToCarPlaceMap;

  static inline CarsRaceDataUpdateSystem* s_Current = nullptr;
};

// The current race's record of a car, or null (no race, or the car is not in it).
class CarActorExtensions {
 public:
  CarActorExtensions() = delete;
  static CarRaceData* GetRaceData(const CarActor& car) {
    CarsRaceDataUpdateSystem* system = CarsRaceDataUpdateSystem::Current();
    return system != nullptr ? system->GetCarRaceData(car) : nullptr;
  }
};

}  // namespace game
