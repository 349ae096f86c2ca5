/*
 * Keeps a renderer's material list beside a parallel list of flags that tell which slots already
 * hold a private copy. The shared setters clear flags, the first owning access copies a slot and
 * sets its flag, and later accesses reuse that copy. World bounds come from the object's
 * transform.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    instanced_.push_back(false);
    return;
  }
  materials_[0] = std::move(material);
  instanced_[0] = false;
}

// Needs index < materials_.size(). Without the flag, each access would make another copy and leave
// pointers handed out earlier on a material this renderer no longer holds.
void Renderer::MakeInstance(size_t index) {
  if (instanced_[index] || materials_[index] == nullptr) return;
  auto copy = std::make_shared<Material>(*materials_[index]);
  copy->SetName(materials_[index]->name() + " (Instance)");
  materials_[index] = std::move(copy);
  instanced_[index] = true;
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) return nullptr;
  MakeInstance(0);
  return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) MakeInstance(i);
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  instanced_.assign(materials_.size(), true);
}

Bounds Renderer::bounds() const { return Bounds{transform().position(), Vector3::zero}; }

Bounds Renderer::LocalToWorld(const Bounds& local) const {
  // The centre goes through the full transform; the extents through the absolute rotation-scale
  // part, which gives the tightest axis-aligned box around the turned one.
  const Matrix4x4& m = transform().localToWorldMatrix();
  Vector3 extents;
  for (int row = 0; row < 3; ++row) {
    // For a quarter turn about z, extents (2, 1, 0) give row 0 = 0*2 + 1*1 = 1 and row 1 = 1*2 +
    // 0*1 = 2; without Abs a negative entry would shrink the box.
    extents[row] = Mathf::Abs(m(row, 0)) * local.extents.x + Mathf::Abs(m(row, 1)) * local.extents.y +
                   Mathf::Abs(m(row, 2)) * local.extents.z;
  }
  return Bounds{m.MultiplyPoint3x4(local.center), extents};
}

int Renderer::layer() const { return gameObject().layer(); }

}  // namespace engine
