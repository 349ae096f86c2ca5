#pragma once
// The follow cameras' development view: the line from the camera to the point it looks at, blue, or
// red when the look-at point found no road under it. Draws only for a caller that asks it to.
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace game {

class GizmosDrawer {
 public:
  static constexpr float TargetMarkRadius = 0.3f;

  void SetData(engine::Vector3 start, engine::Vector3 target, engine::Color newColor) {
    startPoint = start;
    targetPoint = target;
    color = newColor;
  }
  void SetColor(engine::Color newColor) { color = newColor; }
  bool StopGizmosDrawing() const { return false; }
  // The line and a three-axis mark of the target point.
  void DrawGizmos() const;

  engine::Vector3 startPoint;
  engine::Vector3 targetPoint;
  engine::Color color;
};

}  // namespace game
