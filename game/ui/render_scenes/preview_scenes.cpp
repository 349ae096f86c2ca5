/*
 * Builds the preview scenes in code and registers a builder for each under its name. A builder
 * runs when its scene is loaded and fills a new root with a RenderScene component and, except for
 * the thumbnails, a stage, a light and a camera. The camera films a single layer, so the builder
 * hands that layer down to each object it makes. The thumbnails scene only refers to a sub-scene
 * template, which is built by the same function as the single-car scenes.
 */
#include "game/ui/render_scenes/preview_scenes.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/shapes.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/resources/template_fields.h"
#include "game/data/parameters/constants.h"
#include "framework/utils/object_extensions.h"
#include "game/flow/car_look/car_look_components.h"
#include "game/flow/cars/car_templates.h"
#include "game/ui/render_scenes/multi_object_render_scene.h"
#include "game/ui/render_scenes/pit_stop_render_scene.h"
#include "game/ui/render_scenes/pit_stop_tier_up_animation.h"
#include "game/ui/render_scenes/preview_car.h"
#include "game/ui/render_scenes/render_scene_car_distance_from_start_provider.h"
#include "game/ui/render_scenes/render_scene_loader.h"
#include "game/ui/render_scenes/shop_render_scene.h"
#include "game/ui/render_scenes/single_object_render_scene.h"
#include "game/ui/render_scenes/ui_render_scene_image.h"

namespace game {
namespace {

constexpr const char* kThumbnailSubScene = "RenderScenes/ThumbnailSubScene";

struct Backdrop {
  engine::Color background;
  engine::Color floor;
};
constexpr Backdrop kGarageBackdrop{{0.16f, 0.19f, 0.26f, 1.0f}, {0.32f, 0.35f, 0.42f, 1.0f}};
constexpr Backdrop kRevealBackdrop{{0.10f, 0.22f, 0.42f, 1.0f}, {0.22f, 0.34f, 0.55f, 1.0f}};
constexpr Backdrop kShopBackdrop{{0.14f, 0.12f, 0.24f, 1.0f}, {0.30f, 0.27f, 0.40f, 1.0f}};
constexpr Backdrop kPitStopBackdrop{{0.12f, 0.13f, 0.15f, 1.0f}, {0.36f, 0.36f, 0.38f, 1.0f}};

// The position is relative to the parent. Objects get their layer here as they are made; one left
// on another layer would be missing from the preview camera's picture.
engine::GameObject& Child(engine::GameObject& parent, const char* name, int layer, const engine::Vector3& position = {}) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent.transform());
  child->SetLayer(layer);
  child->transform().SetLocalPosition(position);
  return *child;
}

// Each call makes a material of its own, so colouring one object leaves the others as they are.
engine::MeshRenderer& Drawn(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, const char* shader,
                            engine::Color color) {
  object.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = object.AddComponent<engine::MeshRenderer>();
  auto material = std::make_shared<engine::Material>(shader);
  material->SetColor(color);
  renderer->SetSharedMaterial(std::move(material));
  return *renderer;
}

// A camera that films only `layer`, from `position` towards `target`, switched off until the
// screen that shows it enables the rendering.
engine::Camera& PreviewCamera(engine::GameObject& root, int layer, const engine::Vector3& position,
                              const engine::Vector3& target, float fieldOfView, const Backdrop& backdrop) {
  engine::GameObject& object = Child(root, "Camera", layer, position);
  // Only the direction between the two points counts: from {0, 2.3, -7.4} to {0, 0.55, 0} it is
  // {0, -1.75, 7.4}, about 13 degrees downwards. The points are in the root's space but the
  // rotation is set in the world, so the root must be unturned while it is built.
  object.transform().SetRotation(engine::Quaternion::LookRotation(target - position));
  auto* camera = object.AddComponent<engine::Camera>();
  // One bit for each layer: layer 8 would give the mask 256. The layer has to be from 0 to 31 for
  // the shift to be valid.
  camera->SetCullingMask(1u << static_cast<unsigned>(layer));
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(backdrop.background);
  camera->SetFieldOfView(fieldOfView);
  camera->SetNearClipPlane(0.3f);
  // The far plane must lie behind the deepest set: the pit stop's camera stands at z = -17.3 and
  // its back wall at z = 8, about 25 units further along z.
  camera->SetFarClipPlane(60.0f);
  camera->SetDepth(10.0f);  // over the race camera when both film the screen
  camera->SetEnabled(false);
  return *camera;
}

void AddLight(engine::GameObject& root, int layer) {
  engine::GameObject& sun = Child(root, "Light", layer);
  sun.transform().SetRotation(engine::Quaternion::Euler(45.0f, -35.0f, 0.0f));
  sun.AddComponent<engine::Light>()->SetIntensity(1.1f);
}

// A round floor under the car, a shade lighter than the background, so the car stands somewhere.
engine::GameObject& AddFloor(engine::GameObject& parent, int layer, const Backdrop& backdrop, float radius) {
  engine::GameObject& floor = Child(parent, "Floor", layer, {0.0f, -0.05f, 0.0f});
  Drawn(floor, engine::CylinderMesh(radius, 0.05f, 40), "Lit", backdrop.floor);
  return floor;
}

engine::GameObject& AddFakeShadow(engine::GameObject& parent, int layer) {
  // Raised by 0.01, so the transparent shadow doesn't flicker against a surface at y = 0.
  engine::GameObject& shadow = Child(parent, "FakeShadow", layer, {0.0f, 0.01f, 0.0f});
  Drawn(shadow, engine::ContactShadowMesh(1.5f, 2.9f, 200), "Transparent", engine::Color::white);
  return shadow;
}

// A standing car with its soft shadow on a stand of its own, turned by `yaw`, so an animation
// moves the car and its shadow together.
engine::GameObject& AddPreviewCar(engine::GameObject& parent, const char* name, int layer, float yaw,
                                  engine::Ref<CarVisualConfigurator>& slot) {
  engine::GameObject& stand = Child(parent, name, layer);
  stand.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  AddFakeShadow(stand, layer);
  // The car's objects come with the template's own layers, so the whole car is moved to the
  // scene's layer. If no car could be made, `slot` stays as it was and the stand is returned with
  // its shadow alone.
  if (CarVisualConfigurator* car = MakePreviewCar(stand.transform())) {
    framework::SetLayerForAllInChildAndParent(car->gameObject(), layer);
    slot = car;
  }
  return stand;
}

// A car seen from its front three-quarter, slightly above: the look of a showroom.
void BuildSingleObjectScene(engine::GameObject& root, int layer, const Backdrop& backdrop, float fieldOfView = 38.0f) {
  root.SetLayer(layer);
  auto* scene = root.AddComponent<SingleObjectRenderScene>();
  engine::GameObject& stage = Child(root, "Stage", layer);
  AddFloor(stage, layer, backdrop, 4.2f);
  scene->FakeShadow = &AddFakeShadow(stage, layer);
  engine::GameObject& pivot = Child(stage, "Pivot", layer);
  // The camera is on the -z side, so a yaw of 180 would point the car straight at it; 35 degrees
  // less, 145, gives the three-quarter view. No car is made here: SpawnPreviewCar adds one later.
  pivot.transform().SetRotation(engine::Quaternion::Euler(0.0f, 180.0f - 35.0f, 0.0f));
  scene->Pivot = &pivot.transform();
  // Switching the stage switches the floor, the shadow and the pivot with it. The camera stays
  // outside the stage because RenderScene turns it on and off through Cam.
  scene->SceneObjects = {&stage};
  AddLight(root, layer);
  scene->Cam = &PreviewCamera(root, layer, {0.0f, 2.3f, -7.4f}, {0.0f, 0.55f, 0.0f}, fieldOfView, backdrop);
}

void BuildShopScene(engine::GameObject& root) {
  const int layer = Constants::PitstopSceneLayer();
  root.SetLayer(layer);
  auto* scene = root.AddComponent<ShopRenderScene>();
  engine::GameObject& stage = Child(root, "Stage", layer);
  // One slot over each of the offer's two cells; a slot shows no car until it is given one.
  for (const float x : {-2.9f, 2.9f}) {
    engine::GameObject& spot = Child(stage, "Slot", layer, {x, 0.0f, 0.0f});
    AddFloor(spot, layer, kShopBackdrop, 2.6f);
    // emplace_back adds an empty reference that AddPreviewCar fills in place, before the next one
    // can move the list. Index 0 is the slot at x = -2.9 and index 1 the one at 2.9, even if a car
    // is missing. Only the stand is switched off; the floor stays.
    AddPreviewCar(spot, "Car", layer, 180.0f - 30.0f, scene->carConfigs.emplace_back()).SetActive(false);
  }
  scene->SceneObjects = {&stage};
  AddLight(root, layer);
  scene->Cam = &PreviewCamera(root, layer, {0.0f, 4.4f, -13.5f}, {0.0f, 0.3f, 0.0f}, 34.0f, kShopBackdrop);
}

void BuildPitStopScene(engine::GameObject& root) {
  const int layer = Constants::PitstopSceneLayer();
  root.SetLayer(layer);
  auto* scene = root.AddComponent<PitStopRenderScene>();
  engine::GameObject& stage = Child(root, "Stage", layer);
  // The garage: a floor, a back wall, and a lift with yellow edges.
  Drawn(Child(stage, "Ground", layer, {0.0f, -0.2f, 0.0f}), engine::BoxMesh({30.0f, 0.2f, 40.0f}), "Lit",
        kPitStopBackdrop.floor);
  Drawn(Child(stage, "BackWall", layer, {0.0f, 3.0f, 8.0f}), engine::BoxMesh({30.0f, 6.0f, 0.3f}), "Lit",
        {0.42f, 0.45f, 0.5f, 1.0f});
  // With boxes centred on their position, the lift's top is at -0.08 + 0.08 = 0, where the car
  // stands, and the ground's top at -0.2 + 0.1 = -0.1, so the lift rises a little above the
  // ground.
  Drawn(Child(stage, "Lift", layer, {0.0f, -0.08f, 0.0f}), engine::BoxMesh({2.8f, 0.16f, 5.4f}), "Lit",
        {0.95f, 0.75f, 0.1f, 1.0f});
  // The yaw has to stay 0: the animation moves this stand along the stage's forward axis, so a
  // turned car would slide sideways.
  engine::GameObject& car = AddPreviewCar(stage, "Car", layer, 0.0f, scene->car);
  scene->SceneObjects = {&stage};
  // It sits on the root, not the stage: DisableRender deactivates the stage only, so a running
  // tier change still reaches its finish callback.
  auto* animation = root.AddComponent<PitStopTierUpAnimation>();
  animation->scene = scene;
  animation->carRoot = &car.transform();
  // The scene's action lists start the animation, and the animation reports its key moments back
  // through `scene`.
  scene->onUpgradeTierStart.Add(*animation, "PlayTierUp");
  scene->onUpgradeSpec.Add(*animation, "PlaySpecUpgrade");
  AddLight(root, layer);
  // Portrait framing: the car high on the screen, between the car's name and the upgrade sheet.
  scene->Cam = &PreviewCamera(root, layer, {-9.1f, 6.7f, -17.3f}, {-1.2f, -2.4f, -2.3f}, 50.0f, kPitStopBackdrop);
}

void BuildThumbnailsScene(engine::GameObject& root) {
  const int layer = Constants::GarageSceneLayer();
  root.SetLayer(layer);
  auto* scene = root.AddComponent<MultiObjectRenderScene>();
  // Uses the same path under which RegisterRenderScenes registers the template's builder, which
  // must have happened before this scene is loaded.
  scene->SubScenePrefab = engine::ResourceStore::Current().Load<engine::Template>(kThumbnailSubScene);
}

// The scene builders: each puts one root, named after the scene, into the freshly loaded scene.
void AddSceneBuilder(const char* scenePath, void (*build)(engine::GameObject& root)) {
  // SceneId::Path keeps only the file's stem: "Scenes/Previews/ShopPreview.scene" becomes
  // "ShopPreview". RenderSceneLoader asks for its scene by the same function, so the two names
  // match.
  RenderSceneLoader::SceneId id{scenePath, 0};
  const std::string name = id.Path();
  // The name is captured by value because the builder runs after this function has returned.
  // `build` is a plain function pointer, so lambdas passed for it can't capture anything.
  engine::Engine::Current().RegisterSceneBuilder(name, [name, build](engine::Scene&) {
    build(*engine::GameObject::Create(name));
  });
}

}  // namespace

void RegisterRenderSceneComponents() {
  RegisterCarLookComponents();
  engine::RegisterTemplateComponent<RenderScene>("RenderScene");
  engine::RegisterTemplateComponent<SingleObjectRenderScene, RenderScene>("SingleObjectRenderScene");
  engine::RegisterTemplateComponent<MultiObjectRenderScene, RenderScene>("MultiObjectRenderScene");
  engine::RegisterTemplateComponent<ShopRenderScene, RenderScene>("ShopRenderScene");
  engine::RegisterTemplateComponent<PitStopRenderScene, RenderScene>("PitStopRenderScene")
      .Operation("PlayUpgradeSpec", &PitStopRenderScene::PlayUpgradeSpec)
      .Operation("OnCarReplce", &PitStopRenderScene::OnCarReplce)
      .Operation("OnCarParkBack", &PitStopRenderScene::OnCarParkBack)
      .Operation("OnCarLevelUpFinish", &PitStopRenderScene::OnCarLevelUpFinish);
  // BuildPitStopScene adds these operations to the action lists by the same strings, so both
  // places have to change together.
  engine::RegisterTemplateComponent<PitStopTierUpAnimation>("PitStopTierUpAnimation")
      .Operation("PlayTierUp", &PitStopTierUpAnimation::PlayTierUp)
      .Operation("PlaySpecUpgrade", &PitStopTierUpAnimation::PlaySpecUpgrade);
  engine::RegisterTemplateComponent<RenderSceneLoader>("RenderSceneLoader");
  engine::RegisterTemplateComponent<UIRenderSceneImage>("UIRenderSceneImage");
  engine::RegisterTemplateComponent<render_scenes::RenderSceneCarDistanceFromStartProvider>(
      "RenderSceneCarDistanceFromStartProvider");
}

void RegisterRenderScenes() {
  RegisterRenderSceneComponents();
  RegisterCarTemplates();  // the standing cars of the scenes
  engine::Template::RegisterBuilder(kThumbnailSubScene, [](engine::GameObject& root) {
    BuildSingleObjectScene(root, Constants::GarageSceneLayer(), kGarageBackdrop);
    // A thumbnail films only while EnableRenderForOneFrame keeps its object active.
    if (engine::Camera* camera = root.GetComponent<SingleObjectRenderScene>()->Cam.get()) camera->SetEnabled(true);
    // Starts in the state HideAfterTwoFrames leaves behind: the camera enabled, the object
    // inactive.
    root.SetActive(false);
  });
  AddSceneBuilder(kShopPreviewScene, BuildShopScene);
  AddSceneBuilder(kCarRevealPreviewScene,
                  [](engine::GameObject& root) { BuildSingleObjectScene(root, Constants::GarageSceneLayer(), kRevealBackdrop); });
  // With 30 degrees instead of 38 the car appears about 1.29 times as large: tan 19 / tan 15 =
  // 0.344 / 0.268.
  AddSceneBuilder(kGaragePreviewScene,
                  // Narrower: the garage's picture is twice as wide as high.
                  [](engine::GameObject& root) { BuildSingleObjectScene(root, Constants::GarageSceneLayer(), kGarageBackdrop, 30.0f); });
  AddSceneBuilder(kPitStopPreviewScene, BuildPitStopScene);
  AddSceneBuilder(kGarageThumbnailsPreviewScene, BuildThumbnailsScene);
}

}  // namespace game
