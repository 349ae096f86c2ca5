#pragma once
// A push given to a rigid body: direction x force, in the body's local axes or in world axes.
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace game {

struct PhysicsForceApplyParameters {
  engine::Vector3 direction = engine::Vector3::forward;
  float force = 0.0f;
  engine::ForceMode forceMode = engine::ForceMode::Impulse;
  bool applyInLocalSpace = false;

  void Apply(engine::Rigidbody& rigidbody) const {
    const engine::Vector3 push = direction * force;
    if (applyInLocalSpace)
      rigidbody.AddRelativeForce(push, forceMode);
    else
      rigidbody.AddForce(push, forceMode);
  }

  template <class V>
  void visit(V& v) {
    v("direction", direction);
    v("force", force);
    v("forceMode", forceMode);
    v("applyInLocalSpace", applyInLocalSpace);
  }
};

}  // namespace game
