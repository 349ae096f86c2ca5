#pragma once
// Cars standing in a preview scene are 0 m along any track: what reads a distance (the paint's
// moving reflection) keeps still.
#include "engine/core/component.h"
#include "game/race/cars/distance_from_start_provider.h"

namespace game::render_scenes {

class RenderSceneCarDistanceFromStartProvider final : public engine::Component, public IDistanceFromStartProvider {
 public:
  float DistanceFromStart() const override { return 0.0f; }

  template <class V>
  void visit(V&) {}
};

}  // namespace game::render_scenes
