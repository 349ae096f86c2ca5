#include "game/flow/car_look/particles_handler_by_car_speed.h"

#include "engine/core/game_object.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

void ParticlesHandlerByCarSpeed::ApplySpeed(float speedInKmPerHour) {
  const bool on = playWhenAbove ? speedInKmPerHour > SpeedThreshold : speedInKmPerHour < SpeedThreshold;
  for (const engine::Ref<engine::ParticleSystem>& particles : Particles) {
    engine::ParticleSystem* system = particles.get();
    if (system == nullptr) continue;
    // Emitting, not playing: a stopped system counts as playing until its last particle is gone,
    // and must start emitting again as soon as the car is back above the threshold.
    if (on && !system->isEmitting()) {
      system->Play(true);
    } else if (!on && system->isEmitting()) {
      system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    }
  }
}

void ParticlesHandlerByCarSpeed::OnCreate() {
  if (!car && !playerCar) car = GetComponentInParent<CarActor>();
}

void ParticlesHandlerByCarSpeed::LateUpdate() {
  CarActor* target = playerCar ? PlayerCarActor::Current() : car.get();
  if (target == nullptr || Particles.empty()) return;
  ApplySpeed(target->SpeedInKmPerHour());
}

}  // namespace game
