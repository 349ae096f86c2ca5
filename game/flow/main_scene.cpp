#include "game/flow/main_scene.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/pose_interpolation.h"
#include "game/flow/boss/boss_stage.h"
#include "game/flow/camera/camera_animator.h"
#include "game/flow/camera/camera_blur.h"
#include "game/flow/race_components.h"
#include "game/progression/ingame_ads/ingame_ads_controller.h"
#include "game/ui/main/main_ui.h"
#include "game/ui/recording_window_controller.h"
#include "game/ui/render_scenes/preview_scenes.h"

namespace game {
namespace {

// Holds the scene's window controller: the recording one until the real windows land.
class MainSceneWindows final : public engine::Component {
 protected:
  void OnCreate() override { windows_ = std::make_unique<RecordingWindowController>(); }
  void OnDestroy() override { windows_.reset(); }

 private:
  std::unique_ptr<RecordingWindowController> windows_;
};

}  // namespace

void BuildMainSceneWorld(engine::Scene&) {
  engine::GameObject* camera = engine::GameObject::Create("MainCamera");
  camera->SetTag("MainCamera");
  auto* cameraComponent = camera->AddComponent<engine::Camera>();
  // The preview scenes' layers are filmed by their own cameras only.
  cameraComponent->SetCullingMask(engine::LayerMask::All &
                                  ~engine::LayerMask::GetMask({"PitstopRender", "GarageRender"}));
  camera->AddComponent<engine::PoseInterpolation>();  // the follow camera moves in physics steps
  camera->AddComponent<CameraAnimator>();
  auto* blur = camera->AddComponent<CameraBlur>();
  blur->motionBlur = camera->AddComponent<CameraMotionBlur>();
  blur->motionBlur->SetEnabled(false);  // until the race start reads the camera tuning
  blur->radialBlur = camera->AddComponent<RadialBlur_2>();
  blur->radialBlur->SetEffectPower(0.0f);
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->AddComponent<engine::Light>();
  sun->transform().SetRotation(engine::Quaternion::Euler(50.0f, 30.0f, 0.0f));
  engine::GameObject::Create("Windows")->AddComponent<MainSceneWindows>();
  engine::GameObject::Create("InGameAds")->AddComponent<InGameAdsController>();
  BuildBossCutScene();
}

void BuildMainScene(engine::Scene& scene) {
  BuildMainSceneWorld(scene);  // the recording windows first: the UI falls back to them
  BuildMainUi();
}

void RegisterMainScene() {
  RegisterRaceComponents();
  RegisterMainUiComponents();
  RegisterRenderScenes();
  engine::Engine::Current().RegisterSceneBuilder(kMainSceneName, BuildMainScene);
}

}  // namespace game
