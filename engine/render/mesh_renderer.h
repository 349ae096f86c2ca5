#pragma once
// A mesh drawn with the renderer's materials; the mesh comes from the MeshFilter on the same object.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> sharedMesh_;
};

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;

  // The filter's mesh bounds in world space; zero size at the object's position without a mesh.
  Bounds bounds() const override;
  // The same for a caller that holds the filter's mesh already, without looking the filter up.
  Bounds BoundsOf(const Mesh& mesh) const { return LocalToWorld(mesh.bounds); }
};

}  // namespace engine
