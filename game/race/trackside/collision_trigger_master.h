#pragma once
// A trigger that sets off a scene when the named object drives in: an animation, particles, an
// explosion that throws a body loose, objects shown and hidden.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

namespace game {

class CollisionTriggerMaster final : public engine::Component, public engine::PhysicsListener {
 public:
  // Compared with the entering object's name.
  std::string TargetTag;
  engine::Ref<engine::Animator> TargetAnimator;
  std::string TargetClip;
  engine::Ref<engine::ParticleSystem> TargetParticle;
  engine::Ref<engine::Transform> TargetExplosionPosition;
  engine::Ref<engine::Rigidbody> TargetRigidBody;
  float ExplosionForcePower = 0.0f;
  engine::Ref<engine::GameObject> TargetObjectON;
  engine::Ref<engine::GameObject> TargetObjectOFF;

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("TargetTag", TargetTag);
    v("TargetAnimator", TargetAnimator);
    v("TargetClip", TargetClip);
    v("TargetParticle", TargetParticle);
    v("TargetExplosionPosition", TargetExplosionPosition);
    v("TargetRigidBody", TargetRigidBody);
    v("ExplosionForcePower", ExplosionForcePower);
    v("TargetObjectON", TargetObjectON);
    v("TargetObjectOFF", TargetObjectOFF);
  }
};

}  // namespace game
