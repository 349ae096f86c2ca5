/*
 * Swaps the pieces of a car through SpawnObjectInstead, which keeps each piece's reference
 * pointing at the instance now in place. SetCar comes first: it stores the tier whose paint slots
 * ApplySkin reads, and a new body arrives in its template's own paint, so a skin has to be applied
 * again after it. On a racing car SetCar also starts a routine that links the body at once and
 * rebuilds the rigid body at the end of the frame. A visual-only car skips all wiring, so
 * visualOnly must be set before the pieces are applied.
 */
#include "game/flow/car_look/car_visual_configurator.h"

#include <array>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "framework/pools/routines_holder.h"
#include "game/flow/car_look/car_neon_handler.h"
#include "game/flow/car_look/particles_handler_by_car_speed.h"
#include "game/flow/car_look/spawn_object_instead.h"
#include "game/flow/car_look/trail_lifetime_by_car_speed.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_obstacle_bounds.h"
#include "game/flow/render/car_render_effects.h"
#include "game/race/cars/car_trigger.h"
#include "sdk/vehicle_visuals/wheel_visual.h"

namespace game {
namespace {

// Steps 1 to 3 run inside SetCar; the rigid body is rebuilt at the end of the frame, once the old
// body's colliders are gone.
engine::Routine SetUpRacingBody(engine::Ref<CarVisualConfigurator> configurator, engine::Ref<CarBody> body) {
  // The actor is looked up on the configurator's own object, not on the body, which is replaced
  // while the car stays.
  engine::Ref<CarActor> car = configurator->GetComponent<CarActor>();
  if (body->Trigger) body->Trigger->SetCarActor(car.get());
  if (body->CarObstacleBounds) body->CarObstacleBounds->SetCarActor(car.get());
  LinkCarRenderEffects(body->gameObject(), car.get());

  // Inactive ones too: the player's car is dressed while it waits, inactive, for its level.
  if (TrailLifetimeByCarSpeed* trails = configurator->trailHandler.get())
    for (engine::TrailRenderer* trail : body->gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
      trails->Trails.emplace_back(trail);
  // The handler needs the new body's systems in its list, since the ones it held from the old body
  // die with that body.
  if (ParticlesHandlerByCarSpeed* particles = configurator->particlesHandler.get())
    for (engine::ParticleSystem* system : body->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
      particles->Particles.emplace_back(system);

  co_await engine::Wait::EndOfFrame();

  // A car destroyed whole takes its configurator along, whose OnDestroy would stop this set-up;
  // the configurator reads as null at once, its OnDestroy comes only after this step.
  if (!configurator) co_return;
  // The configurator can outlive its actor, so the actor is checked separately after the wait.
  if (!car) {
    engine::Log::Error("CarActor was destroyed!");
    co_return;
  }
  // Swapped again within the frame: the newer body's own set-up rebuilds the rigid body.
  if (!body) co_return;
  // The centre of mass follows the rebuild so that it applies to the new rigid body.
  car->RecreateRigidBody();
  car->SetCenterOfMass(body->CenterOfMass.get());
}

// What a preview body keeps. The reflection turner of the rendering effects joins this list when
// it exists.
bool IsLook(const engine::Component& component) {
  // Whatever is not listed here, such as colliders and triggers, is removed from a preview body.
  // CarBody stays although it draws nothing, because PaintBody finds the level-of-detail group
  // through it.
  return dynamic_cast<const engine::Transform*>(&component) != nullptr ||
         dynamic_cast<const engine::MeshFilter*>(&component) != nullptr ||
         dynamic_cast<const engine::Renderer*>(&component) != nullptr ||
         dynamic_cast<const engine::ParticleSystem*>(&component) != nullptr ||
         dynamic_cast<const engine::Light*>(&component) != nullptr ||
         dynamic_cast<const CarBody*>(&component) != nullptr;
}

}  // namespace

// With a missing template this returns before anything is replaced, so a set-up still pending for
// the present body runs on.
void CarVisualConfigurator::SetCar(const CarTier& car) {
  currentCarDef_ = car;
  engine::TemplateHandle prefab = car.Prefab();
  if (prefab == nullptr) {
    LogMissingLookTemplate(CarTier::kCarBodiesFolder + car.carAssetName);
    return;
  }
  engine::GameObject* body = SpawnObjectInstead(carBody, *prefab, transform());
  if (visualOnly) {
    StripToLook(*body);
  } else {
    StartBodySetUp(*body);
  }
}

// The components are gathered into a list before the first one is destroyed, and inactive children
// are included so that nothing hidden keeps its behaviour.
void CarVisualConfigurator::StripToLook(engine::GameObject& body) {
  std::vector<engine::Component*> components = body.GetComponentsInChildren<engine::Component>(true);
  for (engine::Component* component : components)
    if (!IsLook(*component)) engine::Destroy(component);
}

void CarVisualConfigurator::StartBodySetUp(engine::GameObject& body) {
  // The pending set-up belongs to the body just replaced.
  if (setUpRoutine_) StopRoutine(setUpRoutine_);
  CarBody* carBodyLinks = body.GetComponent<CarBody>();
  if (carBodyLinks == nullptr) {
    engine::Log::Error(engine::Format("Car body \"{0}\" has no CarBody; it is not wired into the car.", body.name()));
    return;
  }
  // Both arguments are Refs, so after its wait the routine can tell whether the car or this body
  // has been destroyed. The handle is kept so that the next body or OnDestroy can stop it.
  setUpRoutine_ = framework::RoutinesHolder::StartRoutineST(SetUpRacingBody, engine::Ref<CarVisualConfigurator>(this),
                                                            engine::Ref<CarBody>(carBodyLinks));
}

void CarVisualConfigurator::ApplySkin(const CarSkin& skin) {
  if (engine::GameObject* body = carBody.get()) PaintBody(*body, currentCarDef_.BaseMaterialIndices, skin.bodyMaterial);
}

// Only direct children of the level-of-detail group are painted; a body without CarBody or without
// a linked group is left as it is.
void CarVisualConfigurator::PaintBody(engine::GameObject& body, const std::vector<int>& paintSlots,
                                      const engine::Color& paint) {
  CarBody* links = body.GetComponent<CarBody>();
  engine::Transform* lods = links != nullptr ? links->CarBodyLODs.get() : nullptr;
  if (lods == nullptr) return;
  for (engine::Transform* child : lods->children()) {
    engine::Renderer* renderer = child->GetComponent<engine::Renderer>();
    if (renderer == nullptr) continue;
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->sharedMaterials();
    for (int index : paintSlots) {
      // A body from AddCarBodyLook has two slots: index 1 is the paint, while index 2 would be
      // logged and skipped, leaving the other slots to be painted.
      if (index < 0 || index >= static_cast<int>(materials.size())) {
        engine::Log::Warning(engine::Format("Skin slot {0} is not among the {1} materials of \"{2}\".", index,
                                            materials.size(), child->name()));
        continue;
      }
      // Our skins are colours: the paint slot keeps its shader and takes the skin's colour.
      const std::shared_ptr<engine::Material>& slot = materials[static_cast<size_t>(index)];
      // Painting a copy keeps the colour off other renderers that share the material. An empty
      // slot has nothing to copy and gets a new "CarBody" material.
      auto skinned = slot != nullptr ? std::make_shared<engine::Material>(*slot) : std::make_shared<engine::Material>("CarBody");
      skinned->SetColor(paint);
      materials[static_cast<size_t>(index)] = std::move(skinned);
    }
    renderer->SetSharedMaterials(std::move(materials));
  }
}

void CarVisualConfigurator::ApplyTire(const CarTire& tire) {
  engine::TemplateHandle prefab = LoadLookTemplate(tire.tirePrefab);
  if (prefab == nullptr) return;
  // Pointers to the fields themselves, so that each spawn updates the field and the next tyre
  // change replaces the right piece.
  const std::array<engine::Ref<engine::GameObject>*, 4> tires{&tireForwardLeft, &tireForwardRight, &tireBackLeft,
                                                              &tireBackRight};
  for (engine::Ref<engine::GameObject>* piece : tires) {
    engine::GameObject* spawned = SpawnObjectInstead(*piece, *prefab, transform());
    if (visualOnly) continue;
    // The new tyre hangs under the old one's parent, which is where the wheel's visual is looked
    // for. Without this link the visual would still refer to the tyre just replaced.
    engine::Transform* wheel = spawned->transform().parent();
    if (auto* visual = wheel != nullptr ? wheel->GetComponent<sdk::WheelVisual>() : nullptr)
      visual->wheelModel = &spawned->transform();
  }
}

void CarVisualConfigurator::ApplyNeon(const CarNeon& neon) {
  engine::TemplateHandle prefab = LoadLookTemplate(neon.neonPrefab);
  if (prefab == nullptr) return;
  engine::GameObject* spawned = SpawnObjectInstead(currentNeon, *prefab, transform());
  if (visualOnly) return;
  // The handler takes its full-strength alpha from the new renderer, so each neon fades from its
  // own strength. The search includes inactive children.
  if (CarNeonHandler* handler = carNeonHandler.get())
    handler->SetNeonRend(spawned->GetComponentInChildren<engine::Renderer>(true));
}

void CarVisualConfigurator::OnDestroy() {
  // A set-up still waiting for the end of the frame must not go on for a car that is being
  // destroyed.
  if (setUpRoutine_) StopRoutine(setUpRoutine_);
}

}  // namespace game
