#pragma once
// Lengthens a car's trails with its speed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/render/trail_renderer.h"

namespace game {

class CarActor;

class TrailLifetimeByCarSpeed : public engine::Component {
 public:
  float maxSpeed = 200.0f;  // km/h where the curve ends
  // From speed / maxSpeed (0..1) to the trails' lifetime in seconds.
  engine::AnimationCurve timeToSpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.3f);
  engine::Ref<CarActor> car;
  // Only appended to (each body a racing car takes adds its trails); destroyed ones are skipped.
  std::vector<engine::Ref<engine::TrailRenderer>> Trails;

  // Every live trail of the list gets the lifetime for this speed.
  void ApplySpeed(float speedInKmPerHour);

  template <class V>
  void visit(V& v) {
    v("maxSpeed", maxSpeed);
    v("timeToSpeedCurve", timeToSpeedCurve);
    v("car", car);
    v("Trails", Trails);
  }

 protected:
  void OnCreate() override;
  void LateUpdate() override;
};

}  // namespace game
