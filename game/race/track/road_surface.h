#pragma once
// The drivable surface of a level: when the level is instanced, the baked slices of the level root
// become the road mesh (drawn by this object's MeshRenderer) and its triangle collider. The object
// sits on layer "Road" at the level's origin, so the slices' world points are its local points.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace game {

class LevelPrefabConfig;

class RoadSurface final : public engine::Component {
 public:
  // Metres of road per texture repeat along the track.
  float textureLength = 10.0f;

  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

  // Six quads per span between neighbouring slices, wound clockwise seen from above.
  static std::shared_ptr<engine::Mesh> BuildMesh(const LevelPrefabConfig& level, float textureLength);

  template <class V>
  void visit(V& v) {
    v("textureLength", textureLength);
  }

 protected:
  void OnCreate() override;

 private:
  std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace game
