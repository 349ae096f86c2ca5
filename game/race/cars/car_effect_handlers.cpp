#include "game/race/cars/car_effect_handlers.h"

#include "engine/core/time.h"
#include "game/data/the.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

void CarEffectHandlerBase::PlayEffect() {
  if (effectRoutine) StopRoutine(effectRoutine);
  effectRoutine = StartRoutine(EffectRoutine());
}

engine::Routine CarEffectHandlerBase::EffectRoutine() {
  onEffectStart.Invoke();
  co_await engine::Wait::Seconds(duration);
  onEffectFinish.Invoke();
}

void CarFallCollisionHandler::OnEnable() { The::EventManager().CarDead.Subscribe({this, &CarFallCollisionHandler::OnCarDead}); }

void CarFallCollisionHandler::OnDisable() {
  The::EventManager().CarDead.Unsubscribe({this, &CarFallCollisionHandler::OnCarDead});
}

void CarFallCollisionHandler::Update() {
  CarActor* car = targetCar.get();
  if (car == nullptr) return;
  const float height = car->HeightAboveRoad();
  if (height > minFallHeight) {
    readyToFall = true;
  } else if (height < LandedHeight && readyToFall) {
    readyToFall = false;
    PlayEffect();
  }
}

void CarFallCollisionHandler::OnCarDead(CarActor* car) {
  if (car != nullptr && car == targetCar.get()) readyToFall = false;
}

void CarObstacleCollisionHandler::OnEnable() {
  The::EventManager().CarCollidedWithObstacle.Subscribe({this, &CarObstacleCollisionHandler::OnCarCollidedWithObstacle});
}

void CarObstacleCollisionHandler::OnDisable() {
  The::EventManager().CarCollidedWithObstacle.Unsubscribe(
      {this, &CarObstacleCollisionHandler::OnCarCollidedWithObstacle});
}

void CarObstacleCollisionHandler::OnCarCollidedWithObstacle(CarActor* car, const CarCrashData&) {
  const double now = engine::Time::time();
  if (now < lastTriggerTime + triggerThreshold) return;
  if (playerOnly ? car == nullptr || car != PlayerCarActor::Current() : car != targetCar.get()) return;
  lastTriggerTime = now;
  PlayEffect();
}

}  // namespace game
