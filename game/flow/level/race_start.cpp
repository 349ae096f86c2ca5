/*
 * Ties the standings to the opponents' driving for the length of one race. The constructor hands
 * AICarActor a pointer to a member of this object, and the destructor takes it back.
 */
#include "game/flow/level/race_start.h"

#include "engine/core/game_object.h"
#include "game/data/the.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "game/race/cars/car_actor.h"
#include "game/race/track/level_prefab_config.h"

namespace game {

RaceStart::RaceStart(const std::vector<engine::Ref<CarActor>>& cars, int lapsNumber) : cars_(cars) {
  LevelPrefabConfig& level = *LevelPrefabConfig::Current();
  standings_ = std::make_unique<CarsRaceDataUpdateSystem>(cars, *level.GetRoadSlicesMap(), level.NormalizedTrackStartPoint(),
                                                          level.NormalizedTrackFinishPoint(), lapsNumber,
                                                          level.IsStartAndFinishMerged());
  standings_->Enable();
  AICarActor::SetRaceProgressSource(&progressSource_);
}

void RaceStart::Go() const {
  for (const engine::Ref<CarActor>& car : cars_) {
    // The references are tested again because a car may have been destroyed since construction.
    if (car.get() != nullptr) car->gameObject().SetActive(true);
  }
  The::EventManager().RaceStarted.Invoke();
}

// This clears the source whoever set it, so the old RaceStart has to go before the next is built.
RaceStart::~RaceStart() { AICarActor::SetRaceProgressSource(nullptr); }

bool RaceStart::IsEveryCarFinished() const {
  // The player decides first; opponents whose actor is gone are not waited for.
  if (!standings_->IsPlayerFinished()) return false;
  for (const CarRaceData& data : standings_->CarsRaceData()) {
    if (!data.isFinished && data.carActor.get() != nullptr) return false;
  }
  return true;
}

}  // namespace game
