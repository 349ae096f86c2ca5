/*
 * Once a frame, after the ordinary updates, LateUpdate turns the car's speed into one lifetime and
 * gives it to the trails.
 */
#include "game/flow/car_look/trail_lifetime_by_car_speed.h"

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "game/race/cars/car_actor.h"

namespace game {

void TrailLifetimeByCarSpeed::ApplySpeed(float speedInKmPerHour) {
  // With the defaults, 100 km/h gives 0.5 and so 0.15 seconds; from 200 km/h up it stays at 0.3.
  const float lifetime = timeToSpeedCurve.Evaluate(engine::Mathf::Clamp01(speedInKmPerHour / maxSpeed));
  for (const engine::Ref<engine::TrailRenderer>& trail : Trails)
    if (engine::TrailRenderer* t = trail.get()) t->SetTime(lifetime);
}

void TrailLifetimeByCarSpeed::OnCreate() {
  if (!car) car = GetComponentInParent<CarActor>();
}

void TrailLifetimeByCarSpeed::LateUpdate() {
  if (CarActor* target = car.get(); target != nullptr && !Trails.empty()) ApplySpeed(target->SpeedInKmPerHour());
}

}  // namespace game
