#pragma once
// Lets a falling object settle on the road: when enabled it finds the road below, and once it has
// come down to it the body turns kinematic and its collider comes back on.
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/update/updatable.h"

namespace game {

class StickableInGround final : public engine::Component, public framework::ListedUpdatable {
 public:
  static constexpr float kGroundSearchDistance = 100.0f;

  float stickInPointYOffset = 0.0f;
  bool clampYPosition = true;
  engine::Ref<engine::Rigidbody> objectRigidbody;
  engine::Ref<engine::Collider> colliderToToggle;

  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("stickInPointYOffset", stickInPointYOffset);
    v("clampYPosition", clampYPosition);
    v("objectRigidbody", objectRigidbody);
    v("colliderToToggle", colliderToToggle);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float groundHeight_ = 0.0f;
};

}  // namespace game
