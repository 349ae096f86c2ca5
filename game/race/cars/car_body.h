#pragma once
// Links on an exchangeable body model; the car look reads them when it swaps a body in.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class CarObstacleBounds;
class CarTrigger;

class CarBody final : public engine::Component {
 public:
  engine::Ref<engine::Transform> CenterOfMass;
  // The level-of-detail group: each child object carries one renderer.
  engine::Ref<engine::Transform> CarBodyLODs;
  engine::Ref<CarTrigger> Trigger;
  engine::Ref<::game::CarObstacleBounds> CarObstacleBounds;

  template <class V>
  void visit(V& v) {
    v("CenterOfMass", CenterOfMass);
    v("CarBodyLODs", CarBodyLODs);
    v("Trigger", Trigger);
    v("CarObstacleBounds", CarObstacleBounds);
  }
};

}  // namespace game
