#pragma once
// Effects on a car's landings and wall hits: each runs an effect for a while (start actions, a
// wait of `duration` seconds of game time, finish actions), restarted when it triggers again.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/action_list.h"
#include "game/race/cars/car_crash_data.h"

namespace game {

class CarActor;

class CarEffectHandlerBase : public engine::Component {
 public:
  engine::Ref<CarActor> targetCar;
  float duration = 1.0f;
  engine::ActionList onEffectStart;
  engine::ActionList onEffectFinish;

  // Stops a running effect and starts it again.
  void PlayEffect();
  bool IsEffectPlaying() const { return effectTimeLeft >= 0.0f; }

  template <class V>
  void visit(V& v) {
    v("targetCar", targetCar);
    v("duration", duration);
    v("onEffectStart", onEffectStart);
    v("onEffectFinish", onEffectFinish);
  }

 protected:
  // Counts the running effect down (a countdown rather than a routine: nothing is allocated per effect).
  void Update() override;
  // A disabled handler drops its running effect without the finish actions.
  void OnDisable() override;

 private:
  float effectTimeLeft = -1.0f;  // seconds until the finish actions; negative while none runs
};

// Plays the effect when the car comes down on the road after being higher than minFallHeight.
class CarFallCollisionHandler final : public CarEffectHandlerBase {
 public:
  static constexpr float LandedHeight = 0.01f;
  float minFallHeight = 0.5f;

  bool ReadyToFall() const { return readyToFall; }

  template <class V>
  void visit(V& v) {
    CarEffectHandlerBase::visit(v);
    v("minFallHeight", minFallHeight);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnCarDead(CarActor* car);
  bool readyToFall = false;
};

// Plays the effect when the target car (or, with playerOnly, the player's car) hits a wall, at most
// once per triggerThreshold seconds.
class CarObstacleCollisionHandler final : public CarEffectHandlerBase {
 public:
  bool playerOnly = false;
  float triggerThreshold = 0.1f;

  template <class V>
  void visit(V& v) {
    CarEffectHandlerBase::visit(v);
    v("playerOnly", playerOnly);
    v("triggerThreshold", triggerThreshold);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCarCollidedWithObstacle(CarActor* car, const CarCrashData& data);
  double lastTriggerTime = -1.0e9;
};

}  // namespace game
