#pragma once
// What every drawn component shares: materials, a per-renderer property block, world bounds, the
// layer of its object and a sorting order. Drawing itself is the render backend's.
//
// Materials: the list holds shared assets. material()/materials() give this renderer its own copies
// on first access (named "<name> (Instance)") and put them into the list, so changing them touches
// no other renderer; sharedMaterial()/sharedMaterials() never copy.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"

namespace engine {

class Renderer : public Component {
 public:
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // The first material, or null.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copy of the first material (null when it has none).
  std::shared_ptr<Material> material();
  // This renderer's own copies of every material.
  const std::vector<std::shared_ptr<Material>>& materials();
  // Takes the given materials as this renderer's own: material() will not copy them again.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  // Copies of the block, so callers keep and reuse one block without allocating each frame.
  bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
  // An empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  // The overrides in place, for the render backend (no copy).
  const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }

  // World-space box around what this renderer draws; zero size at the object's position by default.
  virtual Bounds bounds() const;
  int layer() const;
  int sortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int id) { sortingLayerID_ = id; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 protected:
  Renderer() = default;
  // The box around a local-space box once the object's transform has moved, turned and scaled it.
  Bounds LocalToWorld(const Bounds& local) const;

 private:
  void MakeInstance(size_t index);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> instanced_;  // per slot: materials_[i] is this renderer's own copy
  MaterialPropertyBlock propertyBlock_;
  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
