#pragma once
// A cannon's shot: flies at its target at a fixed speed and bursts on the road or on a car.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/template.h"

namespace game {

class BulletCannon final : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr float kSpeed = 155.0f;  // m/s
  static constexpr float kBurstLifetime = 3.0f;  // s, longer than any effect's particles live

  engine::Ref<engine::Transform> targetPosition;
  // Taken from the own object when none is set.
  engine::Ref<engine::Rigidbody> bulletRb;
  // Resource path of the burst's template; an effect is played, and any burst goes after kBurstLifetime.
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
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::TemplateHandle boomTemplate;
};

}  // namespace game
