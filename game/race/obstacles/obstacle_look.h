#pragma once
// What an obstacle part looks like, as plain data: the game's level dressing gives it its mesh, so a
// headless race loads it and pays nothing more.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace game {

enum class ObstacleShape : int { Box = 0, Cone = 1, Barrel = 2, Sign = 3, Post = 4, Lamp = 5 };

class ObstacleLook final : public engine::Component {
 public:
  ObstacleShape shape = ObstacleShape::Box;
  engine::Vector3 size = engine::Vector3::one;  // standing on the object's origin
  engine::Color color = engine::Color::white;

  template <class V>
  void visit(V& v) {
    v("shape", shape);
    v("size", size);
    v("color", color);
  }
};

}  // namespace game
