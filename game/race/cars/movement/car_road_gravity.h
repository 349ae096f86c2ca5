#pragma once
// The extra pull that keeps a car on the road at speed: along the road normal, scaled by speed.
#include "engine/math/vector3.h"
#include "game/data/parameters/global_game_parameters.h"

namespace game::CarRoadGravity {

// The acceleration (m/s², mass ignored) to add while the car is above the road:
// -roadNormal × gravityMagnitude × scale, scale from the game parameters' curve over the speed range.
engine::Vector3 Acceleration(const engine::Vector3& roadNormal, float gravityMagnitude, float speedKmPerHour,
                             const GlobalGameParameters& parameters);

}  // namespace game::CarRoadGravity
