/*
 * Passes trigger contacts on to the linked car. Entering a collider notifies the receiver on the
 * other object, passing this trigger, so a car's own reaction starts from the other side's call.
 */
#include "game/race/cars/car_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

void CarTrigger::OnCreate() {
  // Relinks the stored car to itself to work out isPlayer, which visit doesn't carry.
  SetCarActor(carActor.get());
}

void CarTrigger::SetCarActor(CarActor* car) {
  carActor = car;
  isPlayer = dynamic_cast<PlayerCarActor*>(car) != nullptr;
}

void CarTrigger::OnObstacleTriggerTriggered(ObstacleTrigger& obstacleTrigger) {
  if (!obstacleTrigger.CompareTag(WallTag)) return;
  if (CarActor* car = carActor.get()) car->OnCollidedWithObstacle();
}

void CarTrigger::OnCarTriggerTriggered(CarTrigger&) {
  if (!isPlayer) return;
  if (CarActor* car = carActor.get()) car->OnCollidedWithCar();
}

void CarTrigger::OnTriggerEnter(engine::Collider& other) {
  if (auto* receiver = other.gameObject().GetComponent<ICarTriggerEventReceiver>()) receiver->OnCarTriggerTriggered(*this);
}

}  // namespace game
