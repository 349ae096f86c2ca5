#pragma once
// A trigger volume on an obstacle's way, or a wall beside the road (an obstacle trigger with no
// obstacle, tagged "Wall"). A warning trigger shows the obstacle's warning, an activation trigger
// starts it, an interaction trigger (on the obstacle itself) resolves a hit. Whatever enters it and
// can hear about it (a car's trigger) is told; only the player's car gets haptic pulses.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace game {

class Obstacle;
class ObstacleTrigger;

// Told by the obstacle triggers it enters; the car's trigger is the one implementation.
class IObstacleTriggerEventReceiver {
 public:
  // Only the player's car gets haptic pulses.
  virtual bool IsPlayer() const = 0;
  virtual void OnObstacleTriggerTriggered(ObstacleTrigger& obstacleTrigger) = 0;

 protected:
  ~IObstacleTriggerEventReceiver() = default;
};

class ObstacleTrigger final : public engine::Component, public engine::PhysicsListener {
 public:
  enum class EObstacleTriggerEventType : int { Warning = 0, Activation = 1, Interaction = 2 };

  engine::Ref<Obstacle> obstacle;
  EObstacleTriggerEventType triggerEventType = EObstacleTriggerEventType::Interaction;
  // Hides its own object after the first entry.
  bool oneTime = false;
  // The trigger box made when created, for an object with no collider of its own (zero: none).
  engine::Vector3 size = engine::Vector3::zero;

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("obstacle", obstacle);
    v("triggerEventType", triggerEventType);
    v("oneTime", oneTime);
    v("size", size);
  }

 protected:
  void OnCreate() override;
};

}  // namespace game
