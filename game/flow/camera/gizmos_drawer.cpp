/*
 * Draws the stored line and marks its target end with three crossing segments, each 0.6 units
 * long, twice TargetMarkRadius.
 */
#include "game/flow/camera/gizmos_drawer.h"

#include "engine/render/debug_lines.h"

namespace game {

void GizmosDrawer::DrawGizmos() const {
  using engine::Vector3;
  engine::DebugLines::Add(startPoint, targetPoint, color);
  for (const Vector3 axis : {Vector3::right, Vector3::up, Vector3::forward})
    engine::DebugLines::Add(targetPoint - axis * TargetMarkRadius, targetPoint + axis * TargetMarkRadius, color);
}

}  // namespace game
