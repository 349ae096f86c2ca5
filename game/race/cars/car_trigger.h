#pragma once
// The car's trigger volume: hears the obstacle triggers and walls it enters and the other cars it
// touches, and tells its car.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "game/race/obstacles/obstacle_trigger.h"

namespace game {

class CarActor;
class CarTrigger;

class ICarTriggerEventReceiver {
 public:
  virtual void OnCarTriggerTriggered(CarTrigger& carTrigger) = 0;

 protected:
  ~ICarTriggerEventReceiver() = default;
};

class CarTrigger final : public engine::Component,
                         public engine::PhysicsListener,
                         public IObstacleTriggerEventReceiver,
                         public ICarTriggerEventReceiver {
 public:
  static constexpr const char* WallTag = "Wall";

  CarActor* Car() const { return carActor.get(); }
  bool IsPlayer() const override { return isPlayer; }
  // Links the car (null unlinks); the player's car makes this the player's trigger.
  void SetCarActor(CarActor* car);

  // A wall (tag "Wall") is a hit; other obstacle triggers do their work themselves.
  void OnObstacleTriggerTriggered(ObstacleTrigger& obstacleTrigger) override;
  // Only the player's car reacts to touching another car.
  void OnCarTriggerTriggered(CarTrigger& carTrigger) override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("carActor", carActor);
  }

 protected:
  void OnCreate() override;

 private:
  engine::Ref<CarActor> carActor;
  bool isPlayer = false;
};

}  // namespace game
