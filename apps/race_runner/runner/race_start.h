#pragma once
// What starts a race once the level is loaded and its cars stand on the grid: the standings over
// the race's cars (opponents first, the player's car last), the opponents reading their progress
// from them, every car active, then `RaceStarted`. Dropping it detaches the opponents again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/race_runner/runner/standings_race_progress_source.h"
#include "engine/core/object.h"
#include "game/race/standings/cars_race_data_update_system.h"

namespace game {
class CarActor;
}

namespace race_runner {

// Brings the opponents of a race: given how many, returns them (inactive or not), in grid order.
using OpponentsProvider = std::function<std::vector<game::CarActor*>(int count)>;

// Puts `count` opponents from `opponents` before the cars already in `cars` (the player's car).
void AddOpponents(std::vector<engine::Ref<game::CarActor>>& cars, const OpponentsProvider& opponents, int count);

// The laps to race on the current level: an open track races one, with a warning when more were asked.
int LapsOnCurrentLevel(const std::string& levelName, int lapsNumber);

class RaceStart {
 public:
  // Needs a current level with a map; `cars` must outlive this.
  RaceStart(const std::vector<engine::Ref<game::CarActor>>& cars, int lapsNumber);
  ~RaceStart();
  RaceStart(const RaceStart&) = delete;
  RaceStart& operator=(const RaceStart&) = delete;

  game::CarsRaceDataUpdateSystem& standings() const { return *standings_; }
  // The player and every opponent still in the race are past the finish.
  bool IsEveryCarFinished() const;

 private:
  StandingsRaceProgressSource progressSource_;
  std::unique_ptr<game::CarsRaceDataUpdateSystem> standings_;
};

}  // namespace race_runner
