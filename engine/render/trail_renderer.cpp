/*
 * Records the trail once per LateUpdate, dropping old points before adding a new one, and boxes
 * what is left.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  // Points are appended in time order, so the expired ones form a prefix and the search can stop
  // at the first point still young enough.
  const auto expired = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.birthTime <= time_; });
  points_.erase(points_.begin(), expired);
  if (!emitting_) return;
  const Vector3 position = transform().position();
  // An empty trail takes a point even when the object stands still.
  if (points_.empty() || (position - points_.back().position).Magnitude() >= minVertexDistance_)
    points_.push_back({position, now});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Renderer::bounds();
  Bounds box{points_.front().position, Vector3::zero};
  for (const Point& p : points_) box.Encapsulate(p.position);
  return box;
}

}  // namespace engine
