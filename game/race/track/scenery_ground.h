#pragma once
// The colour of a level's ground, baked by the track baker onto the level's "Scenery" object. Plain
// data like the pieces beside it: only the game's level dressing reads it, to build the terrain.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace game {

class SceneryGround final : public engine::Component {
 public:
  // Meadow green: what a level whose description names no ground gets.
  static constexpr engine::Color kDefaultColor{0.42f, 0.55f, 0.30f, 1.0f};

  engine::Color color = kDefaultColor;

  template <class V>
  void visit(V& v) {
    v("color", color);
  }
};

}  // namespace game
