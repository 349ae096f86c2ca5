/*
 * Runs start and finish actions around a countdown that Update lowers. The landing handler polls
 * its car's height, the wall-hit handler waits for an event, and both trigger through PlayEffect.
 * Disabling unsubscribes, then drops the countdown.
 */
#include "game/race/cars/car_effect_handlers.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/data/the.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

void CarEffectHandlerBase::PlayEffect() {
  onEffectStart.Invoke();
  // Overwriting the countdown means a retrigger skips the interrupted run's finish actions. A
  // negative duration becomes 0, since a negative countdown reads as idle and would never finish.
  effectTimeLeft = std::max(duration, 0.0f);
}

void CarEffectHandlerBase::Update() {
  if (effectTimeLeft < 0.0f) return;
  effectTimeLeft -= engine::Time::deltaTime();
  if (effectTimeLeft > 0.0f) return;
  // Cleared before the finish actions, so one that calls PlayEffect keeps its new countdown.
  effectTimeLeft = -1.0f;
  onEffectFinish.Invoke();
}

void CarEffectHandlerBase::OnDisable() { effectTimeLeft = -1.0f; }

void CarFallCollisionHandler::OnEnable() { The::EventManager().CarDead.Subscribe({this, &CarFallCollisionHandler::OnCarDead}); }

void CarFallCollisionHandler::OnDisable() {
  The::EventManager().CarDead.Unsubscribe({this, &CarFallCollisionHandler::OnCarDead});
  CarEffectHandlerBase::OnDisable();
}

void CarFallCollisionHandler::Update() {
  CarEffectHandlerBase::Update();
  CarActor* car = targetCar.get();
  if (car == nullptr) return;
  const float height = car->HeightAboveRoad();
  // Arms above minFallHeight and fires only below LandedHeight, so a height that wavers between
  // the two can't replay the effect.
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
  CarEffectHandlerBase::OnDisable();
}

void CarObstacleCollisionHandler::OnCarCollidedWithObstacle(CarActor* car, const CarCrashData&) {
  const double now = engine::Time::time();
  if (now < lastTriggerTime + triggerThreshold) return;
  if (playerOnly ? car == nullptr || car != PlayerCarActor::Current() : car != targetCar.get()) return;
  // Set only after the car has matched, so other cars' hits don't use up the threshold.
  lastTriggerTime = now;
  PlayEffect();
}

}  // namespace game
