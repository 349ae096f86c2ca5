#include "game/flow/cars/car_templates.h"

#include <array>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/pose_interpolation.h"
#include "engine/render/procedural/shapes.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/flow/car_look/car_look_parts.h"
#include "game/flow/car_look/car_neon_handler.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/flow/car_look/particles_handler_by_car_speed.h"
#include "game/flow/car_look/spawn_object_instead.h"
#include "game/flow/car_look/trail_lifetime_by_car_speed.h"
#include "game/flow/render/car_render_effects.h"
#include "game/flow/render/motion_blur_disabled.h"
#include "game/flow/sound/car_engine_sounds.h"
#include "game/flow/sound/game_sound_components.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_effect_handlers.h"
#include "game/race/cars/car_obstacle_bounds.h"
#include "game/race/cars/car_trigger.h"
#include "game/race/cars/player_car_actor.h"
#include "game/ui/hud/car_labels/car_hud_spawner.h"
#include "sdk/vehicle_visuals/wheel_visual.h"

namespace game {
namespace {

// Lengths and widths in metres; the catalogue's cars, each with three tiers.
constexpr std::array<CarModelSpec, 8> kCarModels{{
    {"Comet", 4.2f, 1.8f, 0.5f},
    {"Viper", 4.4f, 1.85f, 0.45f},
    {"Falcon", 4.3f, 1.8f, 0.48f},
    {"Bison", 4.6f, 1.95f, 0.6f},
    {"Phantom", 4.5f, 1.9f, 0.46f},
    {"Raptor", 4.4f, 1.9f, 0.52f},
    {"Zenith", 4.5f, 1.85f, 0.44f},
    {"Nova", 4.3f, 1.8f, 0.5f},
}};
constexpr int kTiersPerModel = 3;
constexpr float kBodyBottom = 0.3f;
constexpr float kShellHeight = 0.55f;
constexpr float kTriggerMargin = 0.1f;
constexpr float kShellOverWheelCentres = 0.04f;
// The player's car as the catalogues' first (free) items dress it: factory white, street tyres.
constexpr const char* kPlayerBody = "Comet_T1";
constexpr CarLook kPlayerLook{"CarTires/Tire_01", {0.92f, 0.92f, 0.9f, 1.0f}};

// Paints from the skin catalogue, so opponents stand apart from the player and from each other.
constexpr engine::Color kOceanBlue{0.05f, 0.3f, 0.8f, 1.0f};
constexpr engine::Color kSunsetOrange{0.98f, 0.45f, 0.08f, 1.0f};
constexpr engine::Color kRacingRed{0.8f, 0.08f, 0.06f, 1.0f};
constexpr engine::Color kMidnightBlack{0.05f, 0.05f, 0.07f, 1.0f};
constexpr engine::Color kLimeRush{0.45f, 0.85f, 0.1f, 1.0f};
constexpr engine::Color kRoyalPurple{0.42f, 0.12f, 0.65f, 1.0f};
constexpr engine::Color kPhantomSilver{0.7f, 0.72f, 0.76f, 1.0f};
constexpr engine::Color kCandyPink{0.95f, 0.4f, 0.7f, 1.0f};
constexpr engine::Color kGoldenGlory{0.9f, 0.72f, 0.2f, 1.0f};

struct OpponentVariant {
  const char* name;
  const char* body;
  int movementVariant;  // index into CarMovementExportImport's BotVariants
  CarLook look;
};
constexpr std::array<OpponentVariant, 3> kOpponents{{
    {"Rookie", "Falcon_T1", 0, {"CarTires/Tire_01", kOceanBlue}},
    {"Racer", "Viper_T2", 1, {"CarTires/Tire_02", kSunsetOrange}},
    {"Pro", "Phantom_T3", 2, {"CarTires/Tire_06", kRacingRed}},
}};
// The boss cars ("OpponentCars/Bosses/Boss_<name>", named by the boss catalogue); each boss's
// profile brings its own movement tuning, so they start from the strongest opponent's.
constexpr std::array<OpponentVariant, 8> kBosses{{
    {"Bosses/Boss_ElDiablo", "Bison_T3", 2, {"CarTires/Tire_05", kMidnightBlack}},
    {"Bosses/Boss_Chen", "Zenith_T3", 2, {"CarTires/Tire_04", kLimeRush}},
    {"Bosses/Boss_Manuel", "Raptor_T3", 2, {"CarTires/Tire_03", kSunsetOrange}},
    {"Bosses/Boss_Marcus", "Viper_T3", 2, {"CarTires/Tire_04", kRoyalPurple}},
    {"Bosses/Boss_Pepe", "Nova_T3", 2, {"CarTires/Tire_03", kPhantomSilver}},
    {"Bosses/Boss_MinJun", "Falcon_T3", 2, {"CarTires/Tire_07", kCandyPink}},
    {"Bosses/Boss_LilSian", "Comet_T3", 2, {"CarTires/Tire_07", kOceanBlue}},
    {"Bosses/Boss_Furiosa", "Phantom_T3", 2, {"CarTires/Tire_05", kGoldenGlory}},
}};

// The labels over the cars: each car shows its place, the boss car its boss's avatar.
constexpr const char* kCarPlaceLabel = "UI/HUD/CarPlaceHUD";
constexpr const char* kBossLabel = "UI/HUD/CarBossHUD";

int CarLayer() { return engine::LayerMask::NameToLayer("Car"); }
// The trigger box has a layer of its own, so the project's collision matrix keeps it off the road.
int CarTriggerLayer() { return engine::LayerMask::NameToLayer("CarTrigger"); }

engine::GameObject& Child(engine::GameObject& parent, const char* name, const engine::Vector3& localPosition = {}) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent.transform());
  child->SetLayer(parent.layer());
  child->transform().SetLocalPosition(localPosition);
  return *child;
}

// The body model: solid box, trigger, obstacle bounds, centre of mass and the paintable look.
void BuildCarBody(engine::GameObject& root, const CarModelSpec& model, int tier) {
  root.SetLayer(CarLayer());
  auto* body = root.AddComponent<CarBody>();
  const float height = kShellHeight + model.cabinHeight;
  const engine::Vector3 boxCenter{0.0f, kBodyBottom + height * 0.5f, 0.0f};
  const engine::Vector3 boxSize{model.width, height, model.length};

  engine::GameObject& solid = Child(root, "Collider");
  auto* box = solid.AddComponent<engine::BoxCollider>();
  box->SetCenter(boxCenter);
  box->SetSize(boxSize);

  engine::GameObject& triggerObject = Child(root, "Trigger");
  triggerObject.SetLayer(CarTriggerLayer());
  auto* triggerBox = triggerObject.AddComponent<engine::BoxCollider>();
  triggerBox->SetIsTrigger(true);
  triggerBox->SetCenter(boxCenter);
  triggerBox->SetSize(boxSize + engine::Vector3{kTriggerMargin, kTriggerMargin, kTriggerMargin});
  body->Trigger = triggerObject.AddComponent<CarTrigger>();

  auto* bounds = root.AddComponent<CarObstacleBounds>();
  bounds->m_Bounds = engine::Bounds(boxCenter, boxSize * 0.5f);
  body->CarObstacleBounds = bounds;

  body->CenterOfMass = &Child(root, "CenterOfMass", CarRigTuning::CenterOfMass()).transform();

  engine::CarBodyShape shape;
  shape.length = model.length;
  // The shell is drawn narrower than the solid box, so the tyres stand half out of it and the
  // chase camera, high behind the car, sees them turn and steer.
  shape.width = 2.0f * CarRigTuning::WheelHalfTrack + kShellOverWheelCentres;
  shape.bodyHeight = kShellHeight;
  shape.groundClearance = kBodyBottom;
  shape.cabinHeight = model.cabinHeight;
  shape.wheelRadius = CarRigTuning::WheelRadius;
  shape.axleZ = CarRigTuning::FrontAxleZ;
  // The faster tiers wear their speed: a lip on the second, a wing on the third.
  shape.spoiler = tier >= 3   ? engine::CarBodyShape::Spoiler::Wing
                  : tier == 2 ? engine::CarBodyShape::Spoiler::Lip
                              : engine::CarBodyShape::Spoiler::None;
  body->CarBodyLODs = &AddCarBodyLook(root, shape);
  AddCarRenderEffects(root, *body->CarBodyLODs);
}

// A wheel's tyre model; an empty stand-in when the template is missing (LoadLookTemplate logged it),
// so a later ApplyTire still has a piece to replace.
engine::GameObject& Tire(engine::GameObject& wheel, const engine::Template* tireTemplate) {
  if (tireTemplate == nullptr) return Child(wheel, "Tire");
  engine::GameObject* tire = tireTemplate->Instantiate(&wheel.transform());
  tire->SetLayer(wheel.layer());
  return *tire;
}

// A short burst of orange flame at the crash, gone by the time the car is put back; the particle
// system's defaults would stream big white squares for seconds.
void AddExplosionLook(engine::ParticleSystem& particles) {
  engine::ParticleSystem::MainModule& main = particles.main();
  main.duration = 0.5f;
  main.loop = false;
  main.startLifetime = 0.7f;
  main.startSpeed = 2.5f;
  main.startSize = 0.7f;
  main.startColor = {1.0f, 0.55f, 0.15f, 0.85f};
  particles.emission().rateOverTime = 40.0f;
}

engine::GameObject* InstantiateBody(const std::string& bodyName, engine::Transform& parent) {
  engine::TemplateHandle body = engine::ResourceStore::Current().Load<engine::Template>(CarTier::kCarBodiesFolder + bodyName);
  if (body == nullptr) {
    engine::Log::Error(engine::Format("Car body template \"{0}{1}\" is missing.", CarTier::kCarBodiesFolder, bodyName));
    return nullptr;
  }
  return body->Instantiate(&parent);
}

CarMovementParameters* OpponentMovementParameters(int variant) {
  std::vector<CarMovementParameters*> variants = CarMovementExportImport::Instance().BotVariantParameters();
  if (variants.empty()) return nullptr;
  return variants[static_cast<size_t>(variant) % variants.size()];
}

}  // namespace

float CarRigTuning::WheelMountHeight() {
  // The spring's rest compression under a quarter of the car's weight, measured from its relaxed
  // length, so that the tyres touch the contact plane at rest.
  const float relaxed = SuspensionDistance * SuspensionTargetPosition;
  const float sag = Mass * 9.81f * 0.25f / SuspensionSpring;
  return WheelRadius + relaxed - sag;
}

engine::Bounds CarRigTuning::CarBounds() { return engine::Bounds({0.0f, 0.7f, 0.0f}, {0.95f, 0.7f, 2.2f}); }

void BuildRacingCar(engine::GameObject& root, CarActor& car, const std::string& bodyName,
                    CarMovementParameters* movementParameters, const CarLook& carLook, const char* carLabel) {
  root.SetLayer(CarLayer());
  auto* rigidbody = root.AddComponent<engine::Rigidbody>();
  rigidbody->SetMass(CarRigTuning::Mass);
  rigidbody->SetDrag(CarRigTuning::Drag);
  rigidbody->SetAngularDrag(CarRigTuning::AngularDrag);
  root.AddComponent<engine::PoseInterpolation>();

  car.m_Rigidbody = rigidbody;
  car.carBounds = CarRigTuning::CarBounds();
  car.targetPositionOffset = CarRigTuning::TargetPositionOffset;
  car.movementParameters = movementParameters;

  auto* look = root.AddComponent<CarVisualConfigurator>();
  auto* trails = root.AddComponent<TrailLifetimeByCarSpeed>();
  trails->car = &car;
  auto* particles = root.AddComponent<ParticlesHandlerByCarSpeed>();
  particles->car = &car;
  auto* neon = root.AddComponent<CarNeonHandler>();
  neon->Car = &car;
  look->trailHandler = trails;
  look->particlesHandler = particles;
  look->carNeonHandler = neon;

  auto* engineSound = root.AddComponent<sdk::EngineSound>();
  auto* engineFeed = root.AddComponent<LayeredEngineSoundCarController>();
  engineFeed->car = &car;
  engineFeed->engineSound = engineSound;
  engineFeed->gearShiftClip = "Engine/gear_shift";

  if (engine::GameObject* body = InstantiateBody(bodyName, root.transform())) {
    look->carBody = body;
    CarVisualConfigurator::PaintBody(*body, {kCarBodyPaintSlot}, carLook.paint);
    if (CarBody* links = body->GetComponent<CarBody>()) {
      if (links->Trigger) links->Trigger->SetCarActor(&car);
      if (links->CarObstacleBounds) links->CarObstacleBounds->SetCarActor(&car);
      LinkCarRenderEffects(*body, &car);
      car.centerOfMass = links->CenterOfMass;
    }
  }

  struct WheelPlace {
    const char* name;
    float x;
    float z;
    engine::Ref<engine::GameObject> CarVisualConfigurator::*tire;
  };
  const std::array<WheelPlace, 4> wheels{{
      {"Wheel_FL", -CarRigTuning::WheelHalfTrack, CarRigTuning::FrontAxleZ, &CarVisualConfigurator::tireForwardLeft},
      {"Wheel_FR", CarRigTuning::WheelHalfTrack, CarRigTuning::FrontAxleZ, &CarVisualConfigurator::tireForwardRight},
      {"Wheel_RL", -CarRigTuning::WheelHalfTrack, CarRigTuning::RearAxleZ, &CarVisualConfigurator::tireBackLeft},
      {"Wheel_RR", CarRigTuning::WheelHalfTrack, CarRigTuning::RearAxleZ, &CarVisualConfigurator::tireBackRight},
  }};
  // Every tyre model batches over the cars wearing it.
  const engine::TemplateHandle tireTemplate = LoadLookTemplate(carLook.tire);
  for (const WheelPlace& place : wheels) {
    engine::GameObject& wheelObject = Child(root, place.name, {place.x, CarRigTuning::WheelMountHeight(), place.z});
    auto* wheel = wheelObject.AddComponent<engine::WheelCollider>();
    wheel->SetRadius(CarRigTuning::WheelRadius);
    wheel->SetSuspensionDistance(CarRigTuning::SuspensionDistance);
    wheel->SetSuspensionSpring(
        {CarRigTuning::SuspensionSpring, CarRigTuning::SuspensionDamper, CarRigTuning::SuspensionTargetPosition});
    wheel->SetFriction(CarRigTuning::WheelFriction);
    auto* visual = wheelObject.AddComponent<sdk::WheelVisual>();
    visual->wheelCollider = wheel;
    engine::GameObject& tire = Tire(wheelObject, tireTemplate.get());
    visual->wheelModel = &tire.transform();
    (*look).*(place.tire) = &tire;
    car.wheelColliders.emplace_back(wheel);
    (place.z > 0.0f ? car.turnWheels : car.driveWheels).emplace_back(wheel);
  }
  look->currentNeon = &Child(root, "Neon");

  engine::GameObject& explosion = Child(root, "Explosion", {0.0f, 0.8f, 0.0f});
  AddExplosionLook(*explosion.AddComponent<engine::ParticleSystem>());
  explosion.SetActive(false);
  car.carExplosionVFX = &explosion;

  root.AddComponent<CarFallCollisionHandler>()->targetCar = &car;
  root.AddComponent<CarObstacleCollisionHandler>()->targetCar = &car;
  root.AddComponent<CarHUDSpawner>()->SetCarHudPrefabs({carLabel});
}

void RegisterCarTemplates() {
  RegisterGameSoundComponents();  // the engine-sound components every car carries
  for (const CarModelSpec& model : kCarModels) {
    for (int tier = 1; tier <= kTiersPerModel; ++tier) {
      engine::Template::RegisterBuilder(engine::Format("{0}{1}_T{2}", CarTier::kCarBodiesFolder, model.name, tier),
                                        [model, tier](engine::GameObject& root) { BuildCarBody(root, model, tier); });
    }
  }
  engine::Template::RegisterBuilder(PlayerCarActor::kResourcePath, [](engine::GameObject& root) {
    auto* car = root.AddComponent<PlayerCarActor>();
    root.AddComponent<MotionBlurDisabled>();  // the player's car stays sharp in the motion blur
    BuildRacingCar(root, *car, kPlayerBody, CarMovementExportImport::Instance().PlayerParameters(), kPlayerLook,
                   kCarPlaceLabel);
  });
}

void RegisterOpponentCarTemplates(CarDriverFactory addDriver) {
  const auto registerVariants = [&addDriver](const auto& variants, const char* carLabel) {
    for (const OpponentVariant& variant : variants) {
      engine::Template::RegisterBuilder(engine::Format("OpponentCars/{0}", variant.name),
                                        [variant, addDriver, carLabel](engine::GameObject& root) {
                                          CarActor& car = addDriver(root);
                                          BuildRacingCar(root, car, variant.body,
                                                         OpponentMovementParameters(variant.movementVariant), variant.look,
                                                         carLabel);
                                        });
    }
  };
  registerVariants(kOpponents, kCarPlaceLabel);
  registerVariants(kBosses, kBossLabel);
}

}  // namespace game
