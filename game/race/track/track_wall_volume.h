#pragma once
// One wall trigger beside the road, placed by the track baker: a trigger box of `size` on this
// object (tagged "Wall", layer "ObstacleTrigger"). The cars treat touching it as hitting a wall.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

class TrackWallVolume final : public engine::Component {
 public:
  engine::Vector3 size = engine::Vector3::one;

  template <class V>
  void visit(V& v) {
    v("size", size);
  }

 protected:
  void OnCreate() override;
};

}  // namespace game
