/*
 * Tallies CarRespawned events for cars that are not a PlayerCarActor. Neither Arm nor Disarm
 * resets the tally, so one counter used for several races keeps adding up.
 */
#include "apps/benchmarks/race/respawn_counter.h"

#include "game/data/the.h"
#include "game/race/cars/player_car_actor.h"

namespace race_benchmark {

void RespawnCounter::Arm() { game::The::EventManager().CarRespawned.Subscribe({this, &RespawnCounter::OnCarRespawned}); }

void RespawnCounter::Disarm() {
  game::The::EventManager().CarRespawned.Unsubscribe({this, &RespawnCounter::OnCarRespawned});
}

void RespawnCounter::OnCarRespawned(game::CarActor* car) {
  if (dynamic_cast<game::PlayerCarActor*>(car) == nullptr) ++opponentRespawns_;
}

}  // namespace race_benchmark
