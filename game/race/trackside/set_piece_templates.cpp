/*
 * Builds the cannon's shot and the falling crate in code and registers both builders under their
 * template paths. Each builder sets the layer, adds the physics, then the behaviour and the look,
 * and finishes with the pooling component. Meshes and the common material are function statics,
 * made on first use and kept from then on, so later copies only take another reference.
 */
#include "game/race/trackside/set_piece_templates.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_builder.h"
#include "engine/resources/template.h"
#include "game/race/trackside/bullet_cannon.h"
#include "game/race/trackside/destroy_by_collide.h"
#include "game/race/trackside/pooled_set_piece.h"
#include "game/race/trackside/set_piece_body.h"

namespace game {
namespace {

constexpr float kBulletRadius = 0.35f;
constexpr float kCrateSize = 0.9f;
// A crate that lands anywhere is gone this long after it last touched the road or a car.
constexpr float kCrateLifetimeAfterLanding = 3.0f;

const std::shared_ptr<engine::Material>& SharedMaterial() {
  // Shots and crates share this one material, so a change to it shows on both; their colours are
  // given to the meshes instead.
  static const std::shared_ptr<engine::Material> material = [] {
    auto made = std::make_shared<engine::Material>("Lit");
    made->SetName("SetPieces");
    return made;
  }();
  return material;
}

void AddLook(engine::GameObject& object, const std::shared_ptr<engine::Mesh>& mesh) {
  object.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(SharedMaterial());
}

void BuildCannonBullet(engine::GameObject& root) {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    engine::MeshBuilder builder;
    // Each axis gets 0.35 * 1.6 = 0.56, derived from the collision radius so that the look follows
    // when the radius is changed.
    builder.AddBox({}, engine::Vector3::one * (kBulletRadius * 1.6f), engine::Color32{30, 30, 34, 255});
    return builder.Finish("CannonBullet");
  }();
  root.SetLayer(engine::LayerMask::NameToLayer("CannonBullet"));
  SetPieceBodyShape shape;
  shape.radius = kBulletRadius;
  shape.body = SetPieceBodyShape::EBody::Dynamic;
  shape.mass = 8.0f;
  shape.useGravity = false;
  shape.continuous = true;
  shape.Build(root);
  root.AddComponent<BulletCannon>()->boom = "Explosion";
  AddLook(root, mesh);
  // Stays last: it notes the parts and bodies it has to switch in its OnCreate, so what is added
  // after it could be missed when the copy is parked.
  root.AddComponent<PooledSetPiece>();
}

void BuildFallingCrate(engine::GameObject& root) {
  static const std::shared_ptr<engine::Mesh> mesh = [] {
    engine::MeshBuilder builder;
    builder.AddBox({}, engine::Vector3::one * kCrateSize, engine::Color32{150, 98, 48, 255});
    return builder.Finish("FallingCrate");
  }();
  root.SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
  SetPieceBodyShape shape;
  // The same constant sizes the mesh above, which keeps what is seen and what is hit in step.
  shape.size = engine::Vector3::one * kCrateSize;
  shape.body = SetPieceBodyShape::EBody::Dynamic;
  shape.mass = 40.0f;
  shape.Build(root);
  auto* vanish = root.AddComponent<Destroy_by_Collide>();
  vanish->collider_tagname = "Untagged";
  vanish->Delay = kCrateLifetimeAfterLanding;
  AddLook(root, mesh);
  root.AddComponent<PooledSetPiece>();
}

}  // namespace

void RegisterSetPieceTemplates() {
  // Has to run before a level builds its pools, which look templates up by these paths.
  engine::Template::RegisterBuilder(kCannonBulletTemplate, BuildCannonBullet);
  engine::Template::RegisterBuilder(kFallingCrateTemplate, BuildFallingCrate);
}

}  // namespace game
