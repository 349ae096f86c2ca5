#pragma once
// The start of a race whose cars stand on the grid: the standings over the race's cars (opponents
// first, the player's car last) on the current level and the opponents reading their progress
// from them; then, at Go, every car active and `RaceStarted`. Dropping it detaches the opponents
// again. The game's race (Level) and the headless runners start their races through it.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/flow/level/standings_race_progress_source.h"
#include "game/race/standings/cars_race_data_update_system.h"

namespace game {

class CarActor;

class RaceStart {
 public:
  // Needs a current level with a usable road; `cars` must outlive this.
  RaceStart(const std::vector<engine::Ref<CarActor>>& cars, int lapsNumber);
  ~RaceStart();
  void Go() const;
  RaceStart(const RaceStart&) = delete;
  RaceStart& operator=(const RaceStart&) = delete;

  CarsRaceDataUpdateSystem& standings() const { return *standings_; }
  // The player and every opponent still in the race are past the finish.
  bool IsEveryCarFinished() const;

 private:
  const std::vector<engine::Ref<CarActor>>& cars_;
  StandingsRaceProgressSource progressSource_;
  std::unique_ptr<CarsRaceDataUpdateSystem> standings_;
};

}  // namespace game
