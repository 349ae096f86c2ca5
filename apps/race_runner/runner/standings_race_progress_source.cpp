/*
 * Copies a car's standings record into the form the AI driver reads, afresh on every call.
 */
#include "apps/race_runner/runner/standings_race_progress_source.h"

#include "game/race/standings/cars_race_data_update_system.h"

namespace race_runner {

bool StandingsRaceProgressSource::TryGetRaceProgress(const game::CarActor& car, game::CarRaceProgress& progress) const {
  const game::CarRaceData* data = game::CarActorExtensions::GetRaceData(car);
  // Without a record `progress` is left untouched, so the caller must check the result before
  // using it.
  if (data == nullptr) return false;
  progress.totalDistanceTravelled = data->TotalDistanceTravelled();
  progress.racePercentCompleted = data->RacePercentCompleted();
  progress.lapsCompleted = data->lapsCompleted;
  progress.isOnLastLap = data->IsOnLastLap();
  return true;
}

}  // namespace race_runner
