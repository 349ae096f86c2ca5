#pragma once
// Gives a rigid body one push each time the component is enabled (a crate kicked off a ramp).
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace game {

class ApplyForceToRigidbodyOnActivation final : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rigidBody;
  engine::Vector3 forceDirection = engine::Vector3::forward;
  float force = 0.0f;
  engine::ForceMode forceMode = engine::ForceMode::Impulse;
  bool applyInLocalSpace = false;

  template <class V>
  void visit(V& v) {
    v("rigidBody", rigidBody);
    v("forceDirection", forceDirection);
    v("force", force);
    v("forceMode", forceMode);
    v("applyInLocalSpace", applyInLocalSpace);
  }

 protected:
  void OnEnable() override;
};

}  // namespace game
