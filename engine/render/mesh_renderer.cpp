#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return LocalToWorld(filter != nullptr && filter->sharedMesh() != nullptr ? filter->sharedMesh()->bounds : Bounds{});
}

}  // namespace engine
