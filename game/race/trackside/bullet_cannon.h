#pragma once
// A cannon's shot: flies at its target at a fixed speed and bursts on the road or on a car.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace game {

class BulletCannon final : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr float kSpeed = 155.0f;  // m/s
  // Bursts made ready when a shot is made: a cannon fires every second or so and a burst lasts
  // about as long, and the obstacles' explosions share the effect.
  static constexpr int kBurstsReady = 4;

  engine::Ref<engine::Transform> targetPosition;
  // Taken from the own object when none is set.
  engine::Ref<engine::Rigidbody> bulletRb;
  // The burst's effect, played through the effects manager ("VFX/<boom>").
  std::string boom;

  // The layers a shot bursts on.
  static uint32_t TargetLayers();

  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class V>
  void visit(V& v) {
    v("targetPosition", targetPosition);
    v("bulletRb", bulletRb);
    v("boom", boom);
  }

 protected:
  void OnCreate() override;
  void FixedUpdate() override;
};

}  // namespace game
