/*
 * Turns the player car's template into a car that only shows its look. Both ways of making one
 * share the same path and differ just in how the template is instantiated: load it, hold the
 * parent inactive, switch off the behaviours, give the parent its state back. Dressing is a
 * separate step on the configurator they return, so callers check for null first.
 */
#include "game/ui/render_scenes/preview_car.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "framework/utils/object_extensions.h"
#include "game/data/catalogues/car_cosmetic_banks.h"
#include "game/data/parameters/constants.h"
#include "game/race/cars/car_body.h"
#include "game/ui/render_scenes/render_scene_car_distance_from_start_provider.h"
#include "game/ui/render_scenes/single_object_render_scene.h"

namespace game {
namespace {

// Lists the components that stay enabled. StandStill disables other kinds, so a new visual
// component has to be added here or it won't show on preview cars.
bool IsLook(const engine::Component& component) {
  return dynamic_cast<const engine::Renderer*>(&component) != nullptr ||
         dynamic_cast<const engine::MeshFilter*>(&component) != nullptr ||
         dynamic_cast<const engine::ParticleSystem*>(&component) != nullptr ||
         dynamic_cast<const engine::Light*>(&component) != nullptr ||
         dynamic_cast<const CarVisualConfigurator*>(&component) != nullptr ||
         dynamic_cast<const CarBody*>(&component) != nullptr;
}

void StandStill(engine::GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* body = dynamic_cast<engine::Rigidbody*>(component.get())) {
      // A body is made kinematic instead of disabled, so gravity and forces don't move the car;
      // `continue` keeps it away from the check below.
      body->SetIsKinematic(true);
      continue;
    }
    if (!IsLook(*component)) component->SetEnabled(false);
  }
  for (engine::Transform* child : object.transform().children()) StandStill(child->gameObject());
}

std::shared_ptr<const engine::Template> CarTemplate() {
  std::shared_ptr<const engine::Template> prefab =
      engine::ResourceStore::Exists() ? engine::ResourceStore::Current().Load<engine::Template>(Constants::PlayerCarPath) : nullptr;
  if (!prefab) engine::Log::Error("[PreviewCar] No car template \"PlayerCar\" to show!");
  return prefab;
}

// The spawned template made a standing car: its configurator, or null (logged).
CarVisualConfigurator* Prepare(engine::GameObject& object) {
  StandStill(object);
  // Added after StandStill, which would disable it: IsLook doesn't list this provider.
  object.AddComponent<render_scenes::RenderSceneCarDistanceFromStartProvider>();
  auto* configurator = object.GetComponentInChildren<CarVisualConfigurator>(true);
  if (configurator == nullptr) {
    engine::Log::Error("[PreviewCar] The car template has no CarVisualConfigurator!");
    return nullptr;
  }
  configurator->SetVisualOnlyState(true);
  return configurator;
}

// Makes the car with `make` under `parent` held inactive, so the template's behaviours are off
// before they ever start (no race label spawned and dropped again, no sound started).
template <class Make>
CarVisualConfigurator* MakeStanding(engine::GameObject& parent, Make make) {
  std::shared_ptr<const engine::Template> prefab = CarTemplate();
  if (!prefab) return nullptr;
  // The parent's former state is kept, so one that was already inactive stays inactive afterwards.
  // A missing template returns before this, leaving the parent and the scene's former object
  // untouched.
  const bool active = parent.activeSelf();
  parent.SetActive(false);
  CarVisualConfigurator* car = Prepare(*make(*prefab));
  parent.SetActive(active);
  return car;
}

}  // namespace

CarVisualConfigurator* MakePreviewCar(engine::Transform& parent) {
  return MakeStanding(parent.gameObject(), [&parent](const engine::Template& prefab) { return prefab.Instantiate(&parent); });
}

CarVisualConfigurator* SpawnPreviewCar(SingleObjectRenderScene& scene) {
  engine::GameObject& parent = scene.Pivot ? scene.Pivot->gameObject() : scene.gameObject();
  return MakeStanding(parent, [&scene](const engine::Template& prefab) { return scene.Spawn(prefab); });
}

// The tier goes first because the cosmetics are applied to its body. The layer goes last, so
// objects that the calls above may have added get it too.
void DressPreviewCar(CarVisualConfigurator& car, const CarTier& tier, int skinId, int tireId, int neonId, int layer) {
  car.SetCar(tier);
  if (skinId != 0)
    if (const CarSkin* skin = CarSkinsBank::Instance().GetItemT(skinId)) car.ApplySkin(*skin);
  if (tireId != 0)
    if (const CarTire* tire = CarTiresBank::Instance().GetItemT(tireId)) car.ApplyTire(*tire);
  if (neonId != 0)
    if (const CarNeon* neon = CarNeonsBank::Instance().GetItemT(neonId)) car.ApplyNeon(*neon);
  framework::SetLayerForAllInChildAndParent(car.gameObject(), layer);
}

}  // namespace game
