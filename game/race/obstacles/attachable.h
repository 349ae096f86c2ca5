#pragma once
// An object carried along by another once attached (scene wiring calls OnBecomeAttached): it keeps
// its pose relative to the carrier, after each frame on the LateUpdate layer.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "framework/update/updatable.h"
#include "sdk/haptics/haptic_type.h"

namespace game {

class Attachable final : public engine::Component, public framework::ListedUpdatable {
 public:
  bool useTaptickOnAttach = false;
  sdk::HapticType tapticImpactFeedback = sdk::HapticType::LightImpact;

  void OnBecomeAttached(engine::Transform& carrier);

  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("useTaptickOnAttach", useTaptickOnAttach);
    v("tapticImpactFeedback", tapticImpactFeedback);
  }

 protected:
  void OnDisable() override;

 private:
  engine::Ref<engine::Transform> carrier_;
  engine::Vector3 localPosition_;
  engine::Quaternion relativeRotation_ = engine::Quaternion::identity;
  engine::Vector3 carrierScale_ = engine::Vector3::one;
};

}  // namespace game
