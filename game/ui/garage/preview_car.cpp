/*
 * Spawns the player-car template into a loaded preview scene, stills it and dresses it for a tier.
 * The steps depend on their order: the whole object is stilled first, then the configurator enters
 * visual-only mode before it gets the tier, and the layer is set last so that it also covers parts
 * SetCar puts below the configurator.
 */
#include "game/ui/garage/preview_car.h"

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/object_extensions.h"
#include "game/data/parameters/constants.h"
#include "game/race/cars/car_body.h"

namespace game {
namespace {

// Works as an allow-list: StandStill disables any other component except a rigid body, so a new
// type that the car's look depends on must be added here. dynamic_cast also admits classes derived
// from these.
bool IsLook(const engine::Component& component) {
  return dynamic_cast<const engine::Renderer*>(&component) != nullptr ||
         dynamic_cast<const engine::MeshFilter*>(&component) != nullptr ||
         dynamic_cast<const engine::ParticleSystem*>(&component) != nullptr ||
         dynamic_cast<const engine::Light*>(&component) != nullptr ||
         dynamic_cast<const CarVisualConfigurator*>(&component) != nullptr ||
         dynamic_cast<const CarBody*>(&component) != nullptr;
}

// Handles this object, then recurses into its children. A rigid body is made kinematic rather than
// disabled, so forces and gravity no longer move it.
void StandStill(engine::GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* body = dynamic_cast<engine::Rigidbody*>(component.get())) {
      body->SetIsKinematic(true);
      continue;
    }
    if (!IsLook(*component)) component->SetEnabled(false);
  }
  for (engine::Transform* child : object.transform().children()) StandStill(child->gameObject());
}

}  // namespace

void PutOnGarageLayer(engine::GameObject& object) { framework::SetLayerForAllInChildAndParent(object, Constants::GarageSceneLayer()); }

CarVisualConfigurator* SpawnPreviewCar(GaragePreviewScene& scene, const CarTier& tier) {
  if (!scene.IsLoaded()) return nullptr;
  // Having no resource store counts as a missing template and ends in the same error.
  std::shared_ptr<const engine::Template> prefab =
      engine::ResourceStore::Exists() ? engine::ResourceStore::Current().Load<engine::Template>(Constants::PlayerCarPath) : nullptr;
  if (!prefab) {
    engine::Log::Error("[GarageCarPreview] No car template \"PlayerCar\" to show!");
    return nullptr;
  }
  engine::GameObject* object = scene.Spawn(*prefab);
  if (object == nullptr) return nullptr;
  StandStill(*object);
  auto* configurator = object->GetComponentInChildren<CarVisualConfigurator>(true);
  if (configurator == nullptr) {
    engine::Log::Error("[GarageCarPreview] The car template has no CarVisualConfigurator!");
    return nullptr;
  }
  configurator->SetVisualOnlyState(true);
  configurator->SetCar(tier);
  PutOnGarageLayer(configurator->gameObject());
  return configurator;
}

}  // namespace game
