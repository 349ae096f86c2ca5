#pragma once
// The two engine-sound components of every race car, bound to the car actor.
#include "game/flow/sound/car_engine_sound_controller.h"
#include "game/flow/sound/layered_engine_sound_car_controller.h"
#include "game/race/cars/car_actor.h"

namespace game {

using CarEngineSoundController = BasicCarEngineSoundController<CarActor>;
using LayeredEngineSoundCarController = BasicLayeredEngineSoundCarController<CarActor>;

}  // namespace game
