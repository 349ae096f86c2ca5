#pragma once
// Switches speed effects (sparks, wind lines) on above or below a speed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace game {

class CarActor;

class ParticlesHandlerByCarSpeed : public engine::Component {
 public:
  bool playWhenAbove = true;
  float SpeedThreshold = 100.0f;  // km/h
  bool playerCar = false;         // follow the player's car instead of `car`
  engine::Ref<CarActor> car;
  // Only appended to (each body a racing car takes adds its systems); destroyed ones are skipped.
  std::vector<engine::Ref<engine::ParticleSystem>> Particles;

  // Plays or stops every live system of the list for this speed; a stopped system lets the
  // particles already out live on.
  void ApplySpeed(float speedInKmPerHour);

  template <class V>
  void visit(V& v) {
    v("playWhenAbove", playWhenAbove);
    v("SpeedThreshold", SpeedThreshold);
    v("playerCar", playerCar);
    v("car", car);
    v("Particles", Particles);
  }

 protected:
  void OnCreate() override;
  void LateUpdate() override;
};

}  // namespace game
