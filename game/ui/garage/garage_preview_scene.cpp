/*
 * Builds and films small 3D scenes, either a single preview or a row of them for thumbnails. Load
 * builds the objects and finishes on a later frame, while LoadNow does it all within the call. The
 * lasting on/off choice is held in rendering_; EnableRenderForOneFrame films past it briefly and
 * then restores it. Spawned objects aren't given a layer here, so the caller must put them on the
 * garage layer for the camera to see them.
 */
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
  root->transform().SetPosition({offset_, kDepthBelowWorld, 0.0f});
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
  // A mask with one bit set: layer 8, say, would give 256, so objects on other layers stay out of
  // the picture.
  camera->SetCullingMask(1u << static_cast<unsigned>(layer));
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(backgroundColor);
  camera_ = camera;
  auto texture = std::make_shared<engine::RenderTexture>();
  texture->name = "GaragePreview";
  texture->width = renderResolution.x > 0 ? renderResolution.x : 512;
  texture->height = renderResolution.y > 0 ? renderResolution.y : 512;
  SetRenderTexture(std::move(texture));
  // EnableRender may have been called before these objects existed; this applies the stored choice
  // to them.
  SetRendering(rendering_);
}

void LocalGaragePreviewScene::SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) {
  texture_ = std::move(texture);
  if (camera_) {
    camera_->SetTargetTexture(texture_);
    // A 512 by 256 texture gives an aspect of 2; the height check avoids dividing by zero.
    if (texture_ && texture_->height > 0) camera_->SetAspect(static_cast<float>(texture_->width) / static_cast<float>(texture_->height));
  }
  if (renderImage) renderImage->SetTexture(texture_);
}

void LocalGaragePreviewScene::LoadNow(float offset) {
  // Build reads offset_, so it is set first; a scene already built stays where it is.
  offset_ = offset;
  if (!root_) Build();
  loaded_ = true;
  loading_ = false;
}

void LocalGaragePreviewScene::EnableRenderForOneFrame() {
  if (!root_) return;
  if (camera_) camera_->SetEnabled(true);
  if (pivot_) pivot_->SetActive(true);
  root_->transform().StartRoutine(RenderTwoFrames());
}

// The first wait ends with the current frame, the second with the next. The stored choice is read
// only after both, so a switch made meanwhile is kept.
engine::Routine LocalGaragePreviewScene::RenderTwoFrames() {
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::EndOfFrame();
  SetRendering(rendering_);
}

GaragePreviewScene* LocalGarageThumbnailScenes::CreateSubScene() {
  engine::GameObject* holder = engine::GameObject::Create("GarageThumbnail");
  auto* scene = holder->AddComponent<LocalGaragePreviewScene>();
  spawnedScenes_.emplace_back(scene);
  // The resolution has to come before LoadNow, which creates the texture. The new scene is already
  // counted, so the first lands at 200 and the second at 300.
  scene->SetRenderResolution(renderResolution);
  scene->LoadNow(static_cast<float>(spawnedScenes_.size() + 1) * SeedStep);
  return scene;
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
  // The root has no parent, so it wouldn't go with this component by itself; its children go with
  // it.
  if (root_) engine::Destroy(root_.get());
}

}  // namespace game

namespace game {

void LocalGarageThumbnailScenes::OnDestroy() {
  for (const auto& scene : spawnedScenes_)
    if (scene) engine::Destroy(&scene->gameObject());
  spawnedScenes_.clear();
}

}  // namespace game
