#include "game/flow/car_look/car_look_parts.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/string_format.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/template.h"

namespace game {
namespace {

struct TireLook {
  float width;
  int segments;
  engine::Color tint;  // over the dark tread and the grey rim
};
// Street, sport slick, rally tread, chrome spoke, gold rim, carbon disc, neon ring.
constexpr std::array<TireLook, 7> kTires{{
    {0.26f, 10, {1.0f, 1.0f, 1.0f, 1.0f}},
    {0.30f, 12, {0.85f, 0.85f, 0.9f, 1.0f}},
    {0.28f, 8, {0.9f, 0.8f, 0.65f, 1.0f}},
    {0.26f, 14, {1.35f, 1.35f, 1.4f, 1.0f}},
    {0.26f, 12, {1.4f, 1.15f, 0.5f, 1.0f}},
    {0.27f, 12, {0.55f, 0.55f, 0.6f, 1.0f}},
    {0.26f, 16, {0.6f, 1.3f, 1.4f, 1.0f}},
}};
// The neon catalogue's colours; the alpha is the glow's strength on the ground.
constexpr std::array<engine::Color, 6> kNeons{{
    {0.2f, 0.9f, 1.0f, 0.7f},
    {0.3f, 1.0f, 0.2f, 0.7f},
    {1.0f, 0.2f, 0.8f, 0.7f},
    {1.0f, 0.5f, 0.1f, 0.7f},
    {0.5f, 0.2f, 1.0f, 0.7f},
    {1.0f, 0.8f, 0.3f, 0.7f},
}};
constexpr float kTireRadius = 0.34f;
// A glow a little narrower and longer than a car, just above the road.
constexpr engine::Vector3 kNeonSize{1.7f, 0.01f, 3.6f};
constexpr float kNeonHeight = 0.04f;
constexpr float kContactShadowHeight = 0.03f;  // under the neon glow

void AddDrawn(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
              std::vector<std::shared_ptr<engine::Material>> materials) {
  object.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  object.AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
}

std::shared_ptr<engine::Material> NewMaterial(const std::string& name, const char* shader, engine::Color color) {
  auto material = std::make_shared<engine::Material>(shader);
  material->SetName(name);
  material->SetColor(color);
  return material;
}

// One for every car's contact shadow.
const std::shared_ptr<engine::Material>& ContactShadowMaterial() {
  static const std::shared_ptr<engine::Material> material = NewMaterial("ContactShadow", "Transparent", engine::Color::white);
  return material;
}

void RegisterTire(size_t index) {
  const TireLook& look = kTires[index];
  const std::string name = engine::Format("Tire_0{0}", index + 1);
  // One mesh and material per model, so the wheels of every car wearing it draw as one batch.
  auto mesh = engine::WheelMesh(kTireRadius, look.width, look.segments);
  auto material = NewMaterial(name, "Lit", look.tint);
  engine::Template::RegisterBuilder("CarTires/" + name, [mesh, material](engine::GameObject& root) {
    AddDrawn(root, mesh, {material});
  });
}

void RegisterNeon(size_t index) {
  const std::string name = engine::Format("Neon_0{0}", index + 1);
  auto mesh = engine::BoxMesh(kNeonSize);
  auto material = NewMaterial(name, "Transparent", kNeons[index]);
  engine::Template::RegisterBuilder("CarNeons/" + name, [mesh, material](engine::GameObject& root) {
    engine::GameObject* glow = engine::GameObject::Create("Glow", &root.transform());
    glow->transform().SetLocalPosition({0.0f, kNeonHeight, 0.0f});
    AddDrawn(*glow, mesh, {material});
  });
}

}  // namespace

void RegisterCarLookParts() {
  for (size_t i = 0; i < kTires.size(); ++i) RegisterTire(i);
  for (size_t i = 0; i < kNeons.size(); ++i) RegisterNeon(i);
}

engine::Transform& AddCarBodyLook(engine::GameObject& body, const engine::CarBodyShape& shape) {
  engine::GameObject* lods = engine::GameObject::Create("LODs", &body.transform());
  engine::GameObject* lod0 = engine::GameObject::Create("LOD0", &lods->transform());
  std::vector<std::shared_ptr<engine::Material>> materials(kCarBodyPaintSlot + 1);
  materials[kCarBodyPaintSlot] = NewMaterial("CarPaint", "CarBody", engine::Color::white);
  AddDrawn(*lod0, engine::CarBodyMesh(shape), std::move(materials));
  // A soft shadow on the road under the body, so the car stands on it rather than floating.
  engine::GameObject* shadow = engine::GameObject::Create("ContactShadow", &body.transform());
  shadow->transform().SetLocalPosition({0.0f, kContactShadowHeight, 0.0f});
  AddDrawn(*shadow, engine::ContactShadowMesh(shape.width * 0.8f, shape.length * 0.64f),
           {ContactShadowMaterial()});
  return lods->transform();
}

}  // namespace game
