/*
 * Starts a standing at the car's current track distance, copying its id and player status so they
 * outlast the car.
 */
#include "game/race/standings/car_race_data.h"

#include "game/race/cars/player_car_actor.h"

namespace game {

CarRaceData::CarRaceData(CarActor& car, float trackLength, int lapsNumber)
    : carActor(&car),
      trackLength(trackLength),
      lapsNumber(lapsNumber),
      carDistanceFromStart(car.DistanceFromStart()),
      carInstanceID_(car.InstanceID()),
      isPlayer_(dynamic_cast<const PlayerCarActor*>(&car) != nullptr) {}

}  // namespace game
