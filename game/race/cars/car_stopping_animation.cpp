/*
 * Lowers a movement module's speed cap on each update until the stopping time is over. Start
 * records the speed and joins the update layer; Stop clears the cap and leaves that same layer.
 * The module is held by plain pointer, so it must outlive the run.
 */
#include "game/race/cars/car_stopping_animation.h"

#include "engine/math/scalar.h"
#include "framework/update/update_layer_extensions.h"
#include "game/race/cars/movement/car_movement_module.h"

namespace game {

void CarStoppingAnimation::Start(CarMovementModule& module, float time, const engine::AnimationCurve& curve,
                                 framework::EUpdateLayer layer) {
  if (isStarted) return;
  isStarted = true;
  carMovementModule = &module;
  stoppingTime = time;
  speedChangingCurve = curve;
  updateLayer = layer;
  startSpeed = module.SpeedKmPerHour();
  finalSpeed = FinalSpeedKmPerHour;
  stoppingTimer = 0.0f;
  framework::AddToUpdate(updateLayer, this);
}

void CarStoppingAnimation::Stop() {
  if (!isStarted) return;
  isStarted = false;
  // A negative override hands the top speed back to the module.
  if (carMovementModule != nullptr) carMovementModule->maxSpeedKmPerHourOverride = -1.0f;
  framework::RemoveFromUpdate(updateLayer, this);
}

void CarStoppingAnimation::UpdateObject(float deltaTime) {
  stoppingTimer += deltaTime;
  // A stopping time of 0 ends at once instead of evaluating the curve at 0 / 0.
  const float fraction = stoppingTime > 0.0f ? stoppingTimer / stoppingTime : 1.0f;
  // From 101 km/h to 1, a curve value of 0.5 gives a cap of 51.
  carMovementModule->maxSpeedKmPerHourOverride =
      engine::Mathf::Lerp(startSpeed, finalSpeed, speedChangingCurve.Evaluate(fraction));
  // Comes after the write above, so Stop's reset is the value that remains.
  if (stoppingTime <= stoppingTimer) Stop();
}

}  // namespace game
