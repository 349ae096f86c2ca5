#include "game/ui/garage/garage_preview_scene.h"

#include "engine/core/layers.h"
#include "game/data/parameters/constants.h"

namespace game {

void LocalGaragePreviewScene::Load(std::function<void()> onFinish) {
  // Already loaded: the completion still comes on a later frame, as for a first load.
  loading_ = !loaded_;
  if (!root_) Build();
  // On the scene's own root, which is active while the window may still be switching on.
  root_->transform().StartRoutine(LoadRoutine(std::move(onFinish)));
}

engine::Routine LocalGaragePreviewScene::LoadRoutine(std::function<void()> onFinish) {
  co_await engine::Wait::NextFrame();
  if (onFinish) onFinish();
  loaded_ = true;
  loading_ = false;
}

void LocalGaragePreviewScene::Build() {
  const int layer = Constants::GarageSceneLayer();
  engine::GameObject* root = engine::GameObject::Create("GaragePreviewScene");
  root->transform().SetPosition({0.0f, kDepthBelowWorld, 0.0f});
  root_ = root;
  engine::GameObject* pivot = engine::GameObject::Create("Pivot", &root->transform());
  pivot_ = pivot;
  engine::GameObject* shadow = engine::GameObject::Create("FakeShadow", &root->transform());
  shadow->SetLayer(layer);
  fakeShadow_ = shadow;
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera", &root->transform());
  cameraObject->transform().SetLocalPosition({4.2f, 2.0f, -5.6f});
  cameraObject->transform().LookAt(root->transform().position() + engine::Vector3{0.0f, 0.55f, 0.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetFieldOfView(30.0f);
  camera->SetCullingMask(1u << static_cast<unsigned>(layer));
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(backgroundColor);
  texture_ = std::make_shared<engine::RenderTexture>();
  texture_->name = "GaragePreview";
  texture_->width = renderWidth > 0 ? renderWidth : 512;
  texture_->height = renderHeight > 0 ? renderHeight : 512;
  camera->SetTargetTexture(texture_);
  camera->SetAspect(static_cast<float>(texture_->width) / static_cast<float>(texture_->height));
  camera_ = camera;
  if (renderImage) renderImage->SetTexture(texture_);
  SetRendering(rendering_);
}

engine::GameObject* LocalGaragePreviewScene::Spawn(const engine::Template& prefab) {
  if (!loaded_ || !pivot_) return nullptr;
  if (spawnedObject_) engine::Destroy(spawnedObject_.get());
  engine::GameObject* object = prefab.Instantiate(&pivot_->transform());
  spawnedObject_ = object;
  return object;
}

void LocalGaragePreviewScene::SetRendering(bool on) {
  rendering_ = on;
  if (camera_) camera_->SetEnabled(on);
  if (pivot_) pivot_->SetActive(on);
  if (renderImage) renderImage->gameObject().SetActive(on && root_);
}

void LocalGaragePreviewScene::OnDestroy() {
  if (root_) engine::Destroy(root_.get());
}

}  // namespace game
