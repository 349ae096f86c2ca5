#include "game/flow/level/race_setup.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/flow/level/game_utils.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/start_grid.h"
#include "game/race/track/level_prefab_config.h"

namespace game {

bool RaceSetup::HasUsableRoad() {
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  return level != nullptr && level->GetRoadSlicesMap() != nullptr;
}

bool RaceSetup::LoadLevelNow(std::string_view levelPrefabName) {
  // The old level's road, walls and triggers would otherwise stay where the new level lies.
  if (LevelPrefabConfig* old = LevelPrefabConfig::Current()) engine::Destroy(&old->gameObject());
  if (!LevelPrefabConfig::PerformInitialSetup(levelPrefabName)) return false;
  if (HasUsableRoad()) return true;
  engine::Log::Error(engine::Format("Level {0} has no usable road: it is not raced", std::string(levelPrefabName)));
  return false;
}

bool RaceSetup::PlaceCarsOnGrid() {
  if (!HasUsableRoad()) return false;
  const std::vector<engine::Ref<CarActor>>& cars = GameUtils::GetAllCarsInRace();
  CarsOnTrackStartPlacingUtility::SetupCars(cars);
  // On show from the start screen on; none drives before the race starts.
  for (const engine::Ref<CarActor>& car : cars) {
    if (car) car->gameObject().SetActive(true);
  }
  return true;
}

}  // namespace game
