#pragma once
// One rocket of a launcher: after a short delay it leaves the launcher and homes in on its target,
// coming down on it from above; it bursts on the obstacle it is meant for.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/render/particle_system.h"

namespace game {

class RocketControl final : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr float kLaunchDelay = 0.33f;

  engine::Ref<engine::Transform> Target;
  float Speed = 0.0f;  // m/s
  engine::Ref<engine::ParticleSystem> ExplodeFX;
  bool Launched = false;
  engine::Ref<engine::GameObject> TrailObject;
  float HeightProjection = 15.0f;  // m above the target, shrinking as it flies
  std::string obstacleName;

  void LaunchRocket(engine::Transform& RocketTarget);
  void RocketFly();

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("Speed", Speed);
    v("ExplodeFX", ExplodeFX);
    v("TrailObject", TrailObject);
    v("HeightProjection", HeightProjection);
    v("obstacleName", obstacleName);
  }

 protected:
  void LateUpdate() override;

 private:
  void Explode();
};

}  // namespace game
