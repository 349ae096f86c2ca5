/*
 * Keeps a car and a camera from BindToCar until Unbind, and places the label from them in
 * LateUpdate.
 */
#include "game/ui/hud/car_labels/car_hud_base.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "framework/utils/helpers.h"
#include "game/race/cars/car_actor.h"

namespace game {

void CarHUDBase::BindToCar(CarActor* car) {
  targetCar_ = car;
  lookCam = framework::Helpers::MainCamera();
  OnBind(car);
}

void CarHUDBase::Unbind() {
  // Runs before the references are cleared, so an override can still reach the car through
  // TargetCar().
  OnUnbind(targetCar_.get());
  lookCam = nullptr;
  targetCar_ = nullptr;
}

void CarHUDBase::LateUpdate() {
  CarActor* car = targetCar_.get();
  if (car == nullptr) return;
  engine::Transform& self = transform();
  if (engine::Camera* camera = lookCam.get()) self.SetRotation(camera->transform().rotation());
  self.SetPosition(car->transform().TransformPoint(Offset_));
}

}  // namespace game
