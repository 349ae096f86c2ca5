/*
 * Looks the filter up on each call and sends an empty box through the same transform when there is
 * no mesh.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter != nullptr && filter->sharedMesh() != nullptr ? BoundsOf(*filter->sharedMesh()) : LocalToWorld(Bounds{});
}

}  // namespace engine
