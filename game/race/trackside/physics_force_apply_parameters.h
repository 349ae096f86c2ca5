#pragma once
// A push described in data: direction, strength, force mode and frame.
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace game {

struct PhysicsForceApplyParameters {
  engine::Vector3 direction;
  float force = 0.0f;
  engine::ForceMode forceMode = engine::ForceMode::Force;
  bool applyInLocalSpace = false;

  void Apply(engine::Rigidbody& rigidbody) const;

  template <class V>
  void visit(V& v) {
    v("direction", direction);
    v("force", force);
    v("forceMode", forceMode);
    v("applyInLocalSpace", applyInLocalSpace);
  }
};

}  // namespace game
