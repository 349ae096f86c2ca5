#pragma once
// Stand-in for a vehicle-visuals package: moves a wheel model with its wheel collider (steering,
// suspension travel and rolling), after each frame.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/wheel_collider.h"

namespace sdk {

class WheelVisual : public engine::Component {
 public:
  engine::Ref<engine::WheelCollider> wheelCollider;  // on this object when not linked
  engine::Ref<engine::Transform> wheelModel;

  template <class V>
  void visit(V& v) {
    v("wheelCollider", wheelCollider);
    v("wheelModel", wheelModel);
  }

 protected:
  void OnCreate() override;
  void LateUpdate() override;
};

// Registers the template components of the package.
void RegisterVehicleVisualComponents();

}  // namespace sdk
