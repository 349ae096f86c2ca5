#pragma once
// The car as an obstacle for the others: placed on the track by the car's own distance, never
// projected. Not lethal, not static.
#include "engine/core/object.h"
#include "game/race/obstacles/obstacle_bounds.h"

namespace game {

class CarActor;

class CarObstacleBounds final : public ObstacleBounds {
 public:
  engine::Ref<CarActor> carActor;

  void SetCarActor(CarActor* car) { carActor = car; }
  void RefreshRoadSliceAtObstaclePositionData() override;

  template <class V>
  void visit(V& v) {
    ObstacleBounds::visit(v);
    v("carActor", carActor);
  }
};

}  // namespace game
