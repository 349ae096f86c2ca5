/*
 * Gives the look tests a known static state with two body templates, and one car assembled by
 * hand. The constructor registers builders only; a body comes into being when its template is
 * instantiated, so every swap works on fresh objects. MakeCar links the handlers and the old
 * pieces to the configurator and fills the raw pointers the tests read, so it must run before
 * anything that touches root, car, the handlers or Body(). The old pieces carry distinct local
 * poses, which lets a test see whether a replacement took its place correctly.
 */
#pragma once
// A racing car with the look components, and body templates "CarBody/BodyA" and "CarBody/BodyB":
// each with a CarBody, its trigger and obstacle bounds, a centre of mass, two level-of-detail
// renderers, a trail and a speed effect.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/resources/template.h"
#include "framework/utils/static_instances.h"
#include "game/data/catalogues/car_tier.h"
#include "game/flow/car_look/car_look_components.h"
#include "game/flow/car_look/car_look_parts.h"
#include "game/flow/car_look/car_neon_handler.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/flow/car_look/particles_handler_by_car_speed.h"
#include "game/flow/car_look/trail_lifetime_by_car_speed.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_obstacle_bounds.h"
#include "game/race/cars/car_trigger.h"
#include "sdk/vehicle_visuals/wheel_visual.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace test {

// Fixed tuning values let a plain car be added to an object without the rules of a player's or a
// boss's car.
class LookTestCar final : public game::CarActor {
 public:
  float RespawnDelayOnCrash() const override { return 0.0f; }
  float TargetPositionLateralOffsetChangeSmoothingTime() const override { return 0.1f; }
  float TargetPositionLateralOffsetChangeSmoothingMaxSpeed() const override { return 10.0f; }
};

class CarLookTest : public EngineTest {
 protected:
  // The reset comes first so that leftovers of an earlier test are gone before components and
  // templates are registered. The two centres of mass differ in height and depth, so the rigid
  // body's final centre tells which body was wired.
  CarLookTest() {
    framework::StaticInstances::ResetForTests();
    game::RegisterCarLookComponents();
    RegisterBody("BodyA", {0.0f, 0.3f, 0.1f});
    RegisterBody("BodyB", {0.0f, 0.4f, -0.2f});
  }
  ~CarLookTest() override { framework::StaticInstances::ResetForTests(); }

  static void RegisterBody(const std::string& name, engine::Vector3 centerOfMass) {
    // The centre of mass is captured by value because the builder runs after RegisterBody has
    // returned.
    engine::Template::RegisterBuilder("CarBody/" + name, [centerOfMass](engine::GameObject& root) {
      auto* links = root.AddComponent<game::CarBody>();
      links->CarBodyLODs = &game::AddCarBodyLook(root, engine::CarBodyShape{});
      // LOD1 is created after the look helper has made the level group, so it follows LOD0 among
      // the children; the skin tests index them in that order.
      engine::GameObject* lod1 = engine::GameObject::Create("LOD1", links->CarBodyLODs.get());
      // Both slots hold a material here, so a skin written into slot 0 by mistake shows up as a
      // changed pointer.
      lod1->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
          {std::make_shared<engine::Material>("Lit"), std::make_shared<engine::Material>("CarBody")});
      engine::GameObject* com = engine::GameObject::Create("CenterOfMass", &root.transform());
      // The position is local to the body. With the body 0.1 m up in the car, BodyA's 0.3 becomes
      // 0.4 in the car's space.
      com->transform().SetLocalPosition(centerOfMass);
      links->CenterOfMass = &com->transform();
      engine::GameObject* trigger = engine::GameObject::Create("Trigger", &root.transform());
      links->Trigger = trigger->AddComponent<game::CarTrigger>();
      // The bounds and the collider sit on the root and the trigger on a child, so a preview has
      // to strip parts in both places.
      links->CarObstacleBounds = root.AddComponent<game::CarObstacleBounds>();
      root.AddComponent<engine::BoxCollider>();
      engine::GameObject::Create("Trail", &root.transform())->AddComponent<engine::TrailRenderer>();
      engine::GameObject::Create("Sparks", &root.transform())->AddComponent<engine::ParticleSystem>();
    });
  }

  static game::CarTier Tier(std::string name, std::vector<int> paintSlots = {1}) {
    game::CarTier tier;
    tier.carAssetName = std::move(name);
    tier.BaseMaterialIndices = std::move(paintSlots);
    return tier;
  }

  // The pose is local to the parent, because that is what a replacement piece must take over.
  static engine::GameObject* Piece(const char* name, engine::Transform& parent, engine::Vector3 localPosition) {
    engine::GameObject* piece = engine::GameObject::Create(name, &parent);
    piece->transform().SetLocalPosition(localPosition);
    return piece;
  }

  // The car root with its rigid body, the four wheels (each with a wheel visual and a tyre), a neon
  // and a first body, and the look components linked as a car template links them.
  void MakeCar(bool visualOnly = false) {
    root = engine::GameObject::Create("Car");
    car = root->AddComponent<LookTestCar>();
    car->m_Rigidbody = root->AddComponent<engine::Rigidbody>();
    trails = root->AddComponent<game::TrailLifetimeByCarSpeed>();
    particles = root->AddComponent<game::ParticlesHandlerByCarSpeed>();
    neon = root->AddComponent<game::CarNeonHandler>();
    configurator = root->AddComponent<game::CarVisualConfigurator>();
    configurator->visualOnly = visualOnly;
    configurator->trailHandler = trails;
    configurator->particlesHandler = particles;
    configurator->carNeonHandler = neon;
    engine::Transform& t = root->transform();
    // The first body has no CarBody component, so Body() works only after SetCar or after a test
    // has added one.
    configurator->carBody = Piece("OldBody", t, {0.0f, 0.1f, 0.0f});
    // Front left, front right, back left, back right: left is negative x and front is positive z.
    // The tyre references and wheelVisuals keep the same order, so one index names one wheel
    // everywhere.
    const engine::Vector3 wheels[] = {{-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
    engine::Ref<engine::GameObject>* tires[] = {&configurator->tireForwardLeft, &configurator->tireForwardRight,
                                                &configurator->tireBackLeft, &configurator->tireBackRight};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* wheel = Piece("Wheel", t, wheels[i]);
      wheel->AddComponent<engine::WheelCollider>();
      wheelVisuals[i] = wheel->AddComponent<sdk::WheelVisual>();
      *tires[i] = Piece("OldTire", wheel->transform(), {0.0f, -0.05f, 0.0f});
      // Each visual starts out driving the old tyre, so a racing swap must link it again and a
      // preview swap leaves it with a dead reference.
      wheelVisuals[i]->wheelModel = &(*tires[i])->transform();
    }
    configurator->currentNeon = Piece("OldNeon", t, {0.0f, 0.02f, 0.0f});
  }

  // Looked up on each call, so it follows a swap; a reference kept from before SetCar belongs to
  // the old body.
  game::CarBody& Body() const { return *configurator->carBody->GetComponent<game::CarBody>(); }

  AssetFolder assets;
  engine::GameObject* root = nullptr;
  LookTestCar* car = nullptr;
  game::TrailLifetimeByCarSpeed* trails = nullptr;
  game::ParticlesHandlerByCarSpeed* particles = nullptr;
  game::CarNeonHandler* neon = nullptr;
  game::CarVisualConfigurator* configurator = nullptr;
  sdk::WheelVisual* wheelVisuals[4] = {};
};

}  // namespace test
