/*
 * Fits the bounds starting from the first vertex, because starting at the origin would wrongly
 * include it.
 */
#include "engine/render/mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds{};
    return;
  }
  bounds = Bounds{vertices.front(), Vector3::zero};
  for (const Vector3& v : vertices) bounds.Encapsulate(v);
}

}  // namespace engine
