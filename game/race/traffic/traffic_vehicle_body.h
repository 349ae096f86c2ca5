#pragma once
// Builds a traffic vehicle's physics from a level template: a kinematic body with its box on the
// "Traffic" layer (standing on the object's origin) and, on a child, the slightly larger trigger on
// "TrafficTrigger" whose hit knocks the vehicle loose. It must come before the vehicle's
// TrafficRouteFollower, which takes the body when it is created.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

class TrafficVehicleBody final : public engine::Component {
 public:
  engine::Vector3 size{2.0f, 1.5f, 4.5f};
  float mass = 1200.0f;
  // How far the trigger reaches past the body on each side, so a car touches it before the box.
  float triggerMargin = 0.25f;
  // A hit gives the vehicle these speeds, m/s: away from what hit it, and up in its own frame.
  float pushSpeed = 4.0f;
  float liftSpeed = 2.5f;

  template <class V>
  void visit(V& v) {
    v("size", size);
    v("mass", mass);
    v("triggerMargin", triggerMargin);
    v("pushSpeed", pushSpeed);
    v("liftSpeed", liftSpeed);
  }

 protected:
  void OnCreate() override;
};

}  // namespace game
