/*
 * Copies a car's standings record into the caller's progress struct. Without a record it returns
 * false and leaves the struct untouched, so check the result before reading the values.
 */
#include "game/flow/level/standings_race_progress_source.h"

#include "game/race/standings/cars_race_data_update_system.h"

namespace game {

bool StandingsRaceProgressSource::TryGetRaceProgress(const CarActor& car, CarRaceProgress& progress) const {
  const CarRaceData* data = CarActorExtensions::GetRaceData(car);
  if (data == nullptr) return false;
  progress.totalDistanceTravelled = data->TotalDistanceTravelled();
  progress.racePercentCompleted = data->RacePercentCompleted();
  progress.lapsCompleted = data->lapsCompleted;
  progress.isOnLastLap = data->IsOnLastLap();
  return true;
}

}  // namespace game
