#pragma once
// Turns the paint's reflection as the car moves along the track (not with its speed): the rotation
// of Euler angles (0.5 d, 0, 1.5 d) degrees for a car d metres from the start, given to the body's
// renderers as four matrix rows. Runs on the late layer.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "framework/update/updatable.h"

namespace game {

class IDistanceFromStartProvider;

class CarReflectionMatrixRotator final : public engine::Component, public framework::ListedUpdatable {
 public:
  // The reflection's rotation for a car `distanceFromStart` metres along the track.
  static engine::Matrix4x4 ReflectionMatrix(float distanceFromStart);

  void SetRenderers(std::vector<engine::Ref<engine::MeshRenderer>> list) { renderers = std::move(list); }
  void UpdateObject(float deltaTime) override;

  // Taken from this object or its nearest parent when enabled without one (the car); a provider
  // lives above the rotator, so the rotator goes first.
  IDistanceFromStartProvider* distanceFromStartProvider = nullptr;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::MaterialPropertyBlock block_;
};

}  // namespace game
