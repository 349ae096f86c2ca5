#pragma once
// Placeholders the level objects carry: a material swap that only logs when the player touches it,
// and a bonus marker that does nothing.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/render/renderer.h"

namespace game {

class MaterialOffer final : public engine::Component, public engine::PhysicsListener {
 public:
  engine::Ref<engine::Renderer> mat;

  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class V>
  void visit(V& v) {
    v("mat", mat);
  }
};

class PenetratorBonus final : public engine::Component {};

}  // namespace game
