/*
 * Builds the car list of a race and settles its lap count, the list before the level is loaded and
 * the laps after.
 */
#include "apps/race_runner/runner/race_start.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/race/cars/car_actor.h"
#include "game/race/track/level_prefab_config.h"

namespace race_runner {

void AddOpponents(std::vector<engine::Ref<game::CarActor>>& cars, const OpponentsProvider& opponents, int count) {
  if (count <= 0 || !opponents) return;
  std::vector<engine::Ref<game::CarActor>> race;
  for (game::CarActor* opponent : opponents(count)) race.emplace_back(opponent);
  race.insert(race.end(), cars.begin(), cars.end());  // the player's car last
  // The vector is refilled in place, so references to the shared list stay valid.
  cars = std::move(race);
}

int LapsOnCurrentLevel(const std::string& levelName, int lapsNumber) {
  // Asking an open track for one lap passes without a warning.
  if (game::LevelPrefabConfig::Current()->IsRaceTrackLooped() || lapsNumber == 1) return lapsNumber;
  engine::Log::Warning(engine::Format("{0} is an open track: racing 1 lap, not {1}", levelName, lapsNumber));
  return 1;
}

}  // namespace race_runner
