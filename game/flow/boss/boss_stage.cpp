/*
 * Builds the boss scene's objects from code: box and cylinder meshes for the arch and figure, a
 * banner that makes its own mesh, and an animator controller with an arrival and a countdown.
 * BuildBossCutScene joins them under one inactive root, fills the cut-scene's references and then
 * activates the root. The controller is made from the cut-scene's own trigger names, which ties
 * the animation to the triggers the cut-scene sends.
 */
#include "game/flow/boss/boss_stage.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/curve/animation_curve.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_builder.h"
#include "game/flow/boss/boss_cut_scene.h"
#include "game/flow/boss/boss_name_banner.h"

namespace game {
namespace {

// Metres, in the scene's frame: z along the road, the cars behind (-z).
constexpr float kArchHalfWidth = 8.5f;
// The pillars, their lamps and the beam are placed from this height; kBannerHeight is separate and
// has to be moved along with it.
constexpr float kArchHeight = 7.2f;
constexpr float kBannerHeight = 4.9f;
constexpr float kStandHalfSpacing = 2.4f;  // the light stands beside the carpet
constexpr float kFigureRise = 2.2f;       // the figure comes up from below the road
// Has to stay below the cut-scene's arriveDuration (5 seconds by default) for the figure to be up
// before the arrival callback.
constexpr float kFigureRiseTime = 1.2f;
// Still inside the arch: the pillars' inner faces are at 8.5 - 0.4 = 8.1.
constexpr float kFigureStepAside = 7.5f;  // off the road before the go

constexpr engine::Color32 kSteel{40, 40, 48, 255};
constexpr engine::Color32 kGold{235, 190, 40, 255};
constexpr engine::Color32 kBulb{255, 250, 215, 255};
constexpr engine::Color32 kRedLamp{255, 60, 40, 255};
constexpr engine::Color32 kCarpet{150, 16, 24, 255};
constexpr engine::Color32 kSuit{22, 22, 26, 255};
constexpr engine::Color32 kShirt{200, 20, 30, 255};
constexpr engine::Color32 kSkin{220, 170, 130, 255};
constexpr engine::Color32 kFlag{245, 245, 245, 255};

// The mesh may be null for an object whose component supplies it later, as the banner's does. The
// material is shared, not copied, so a change to it shows on all objects made with it.
engine::GameObject& MeshObject(const char* name, engine::Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                               const std::shared_ptr<engine::Material>& material) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return *object;
}

// Two pillars and a beam, lamps down the pillars and along the beam, a carpet on the road.
std::shared_ptr<engine::Mesh> ArchMesh() {
  engine::MeshBuilder builder;
  // The side factor mirrors the pillar; terms multiplied by it point outwards, and subtracting
  // them points towards the road.
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * kArchHalfWidth;
    builder.AddBox({x, kArchHeight * 0.5f, 0.0f}, {0.8f, kArchHeight, 0.8f}, kSteel);
    builder.AddBox({x, 0.15f, 0.0f}, {1.4f, 0.3f, 1.4f}, kGold);
    for (int lamp = 0; lamp < 6; ++lamp) {
      // Lamp centres run from 0.9 up to 0.9 + 5 * 1.05 = 6.15, below the beam's underside at 6.85.
      // At 0.45 from the pillar's axis they sit on its inner face, which is at 0.4.
      const float y = 0.9f + static_cast<float>(lamp) * 1.05f;
      builder.AddBox({x - side * 0.45f, y, -0.3f}, {0.16f, 0.3f, 0.16f}, lamp % 2 == 0 ? kBulb : kRedLamp);
    }
    // Spot lamps on top, tilted towards the grid.
    builder.AddCylinder({x, kArchHeight + 0.4f, 0.0f}, 0.35f, 0.5f, 10, kSteel, kBulb);
  }
  // The extra 0.8 is one pillar width, so the 17.8 long beam ends flush with the outer faces at
  // 8.9 on both sides.
  builder.AddBox({0.0f, kArchHeight, 0.0f}, {2.0f * kArchHalfWidth + 0.8f, 0.7f, 0.9f}, kSteel);
  for (int lamp = 0; lamp < 13; ++lamp) {
    const float x = -kArchHalfWidth + 1.3f * static_cast<float>(lamp + 1);
    builder.AddBox({x, kArchHeight - 0.45f, -0.35f}, {0.22f, 0.22f, 0.22f}, kBulb);
  }
  // The banner hangs from the beam.
  for (const float side : {-1.0f, 1.0f}) builder.AddBox({side * 2.6f, kArchHeight - 0.6f, 0.0f}, {0.05f, 1.3f, 0.05f}, kSteel);
  // Light stands beside the carpet, their lamp heads turned to the grid.
  for (const float side : {-1.0f, 1.0f}) {
    // The lamp head is 0.9 wide and so covers 1.95 to 2.85, clear of the carpet's edge at 1.5.
    const float x = side * kStandHalfSpacing;
    builder.AddCylinder({x, 0.0f, 0.6f}, 0.06f, 2.6f, 8, kSteel, kSteel);
    builder.AddBox({x, 2.75f, 0.6f}, {0.9f, 0.5f, 0.3f}, kSteel);
    for (int lamp = 0; lamp < 3; ++lamp)
      builder.AddBox({x - 0.3f + 0.3f * static_cast<float>(lamp), 2.75f, 0.43f}, {0.2f, 0.3f, 0.05f}, lamp == 1 ? kRedLamp : kBulb);
  }
  // Centred at half its thickness, the carpet rests on y = 0. It runs from z = -6 to 2, most of it
  // on the cars' side of the arch.
  builder.AddBox({0.0f, 0.02f, -2.0f}, {3.0f, 0.04f, 8.0f}, kCarpet);
  return builder.Finish("BossStageArch");
}

// A starter in a dark suit with a chequered flag raised; feet at the origin, facing the cars.
std::shared_ptr<engine::Mesh> FigureMesh() {
  engine::MeshBuilder builder;
  // The body parts stack from the ground: legs to 0.9, torso from there to 1.6, then a head that
  // starts at 1.59 and overlaps slightly to leave no gap.
  builder.AddBox({-0.14f, 0.45f, 0.0f}, {0.2f, 0.9f, 0.24f}, kSuit);
  builder.AddBox({0.14f, 0.45f, 0.0f}, {0.2f, 0.9f, 0.24f}, kSuit);
  builder.AddTaperedBox({0.0f, 1.25f, 0.0f}, {0.56f, 0.7f, 0.3f}, {1.15f, 1.0f}, kSuit, kSuit);
  builder.AddBox({0.0f, 1.3f, -0.16f}, {0.16f, 0.5f, 0.02f}, kShirt);
  builder.AddBox({0.0f, 1.75f, 0.0f}, {0.28f, 0.32f, 0.28f}, kSkin);
  builder.AddBox({-0.4f, 1.25f, 0.0f}, {0.14f, 0.62f, 0.16f}, kSuit);
  builder.AddBox({0.4f, 1.75f, 0.0f}, {0.14f, 0.62f, 0.16f}, kSuit);
  builder.AddCylinder({0.4f, 2.0f, 0.0f}, 0.02f, 0.9f, 6, kSteel, kSteel);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Neighbouring squares differ because a step in row or column changes the parity of the sum.
      // The spacing equals the square's size, 0.12, so the twelve squares join into one flag.
      const engine::Color32 color = (row + column) % 2 == 0 ? kFlag : kSuit;
      builder.AddBox({0.52f + 0.12f * static_cast<float>(column), 2.8f - 0.12f * static_cast<float>(row), 0.0f},
                     {0.12f, 0.12f, 0.02f}, color);
    }
  }
  return builder.Finish("BossStageFigure");
}

std::shared_ptr<engine::AnimatorController> FigureController(const std::string& arrive, const std::string& countdown) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "BossStageFigure";
  // The parameters carry the caller's trigger names, while clips and states keep fixed names;
  // renaming a trigger needs no change to the states.
  controller->AddParameter(arrive, engine::AnimatorParameterType::Trigger);
  controller->AddParameter(countdown, engine::AnimatorParameterType::Trigger);
  // Height goes from -2.2 at 0 seconds to 0 at 1.2, so the figure ends with its feet on the road.
  controller->AddClip("Arrive").AddCurve(
      "", "Transform.localPosition.y", engine::AnimationCurve::EaseInOut(0.0f, -kFigureRise, kFigureRiseTime, 0.0f));
  // The step aside takes 2.5 seconds, half a second less than the default countdownDuration, so
  // the figure has left the middle before the countdown callback.
  controller->AddClip("Countdown").AddCurve(
      "", "Transform.localPosition.x", engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.5f, kFigureStepAside));
  engine::AnimatorLayer& layer = controller->AddLayer("Base");
  layer.AddState("Idle", 1.0f, true);
  layer.AddState("Arrive", kFigureRiseTime);
  layer.AddState("Countdown", 2.5f);
  // Runs after all three states exist, since it links the ones already in the layer. Idle gets
  // both transitions, Arrive gets the one to Countdown and Countdown the one to Arrive, so a later
  // entrance can start from where the last ended. No state gets a transition to itself.
  for (engine::AnimatorState& state : layer.states) {
    if (state.name != "Arrive") state.AddTransition("Arrive").When(engine::AnimatorConditionMode::If, arrive);
    if (state.name != "Countdown") state.AddTransition("Countdown").When(engine::AnimatorConditionMode::If, countdown);
  }
  return controller;
}

}  // namespace

BossCutScene& BuildBossCutScene() {
  RegisterBossCutSceneComponent();
  // Filled while inactive: the cut-scene takes its figure's pose and hides itself when activated.
  engine::GameObject* root = engine::GameObject::Create("BossCutScene", nullptr, false);
  // One material serves arch, banner and figure; their colours are given box by box to the mesh
  // builder.
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetName("BossStage");
  MeshObject("Arch", root->transform(), ArchMesh(), material);
  // Created without a mesh: BossNameBanner fills the MeshFilter when it is enabled, so that
  // component has to be on the same object.
  engine::GameObject& banner = MeshObject("Banner", root->transform(), nullptr, material);
  banner.transform().SetLocalPosition({0.0f, kBannerHeight, 0.0f});
  banner.AddComponent<BossNameBanner>();

  engine::GameObject& figure = MeshObject("Dummy", root->transform(), FigureMesh(), material);
  // Facing the cars, on the carpet.
  figure.transform().SetLocalPositionAndRotation({0.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  auto* animator = figure.AddComponent<engine::Animator>();

  engine::GameObject* cameraTarget = engine::GameObject::Create("CameraTarget", &root->transform());
  auto* cutScene = root->AddComponent<BossCutScene>();
  // The trigger names are copied into the controller at this point, so the cut-scene component
  // must already exist. A trigger field changed later would no longer match a parameter.
  animator->SetController(FigureController(cutScene->arriveTrigger, cutScene->dummyCountdownTrigger));
  cutScene->dummyAnim = animator;
  cutScene->cameraTarget = &cameraTarget->transform();
  // Comes last because activation runs OnCreate, which reads the figure's pose through dummyAnim
  // and then hides the root. The caller therefore receives a hidden scene, ready for SetData and
  // PlayArrive.
  root->SetActive(true);
  return *cutScene;
}

}  // namespace game
