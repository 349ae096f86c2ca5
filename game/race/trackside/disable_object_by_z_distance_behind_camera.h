#pragma once
// Scenery left far behind the camera (on tracks that run along +z) switches itself off for good.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class DisableObjectByZDistanceBehindCamera final : public engine::Component {
 public:
  float zDistanceToDisable = 0.0f;

  template <class V>
  void visit(V& v) {
    v("zDistanceToDisable", zDistanceToDisable);
  }

 protected:
  void OnCreate() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> mainCameraTransform;
};

}  // namespace game
