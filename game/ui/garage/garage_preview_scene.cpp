#include "game/ui/garage/garage_preview_scene.h"

namespace game {

void LocalGaragePreviewScene::Load(std::function<void()> onFinish) {
  // Already loaded: the completion still comes on a later frame, as for a first load.
  loading_ = !loaded_;
  StartRoutine(LoadRoutine(std::move(onFinish)));
}

engine::Routine LocalGaragePreviewScene::LoadRoutine(std::function<void()> onFinish) {
  co_await engine::Wait::NextFrame();
  if (!pivot) {
    engine::GameObject* made = engine::GameObject::Create("GaragePreviewPivot");
    made->transform().SetParent(&transform(), false);
    pivot = made;
  }
  SetRendering(rendering_);
  if (onFinish) onFinish();
  loaded_ = true;
  loading_ = false;
}

engine::GameObject* LocalGaragePreviewScene::Spawn(const engine::Template& prefab) {
  if (!loaded_ || !pivot) return nullptr;
  if (spawnedObject_) engine::Destroy(spawnedObject_.get());
  engine::GameObject* object = prefab.Instantiate(&pivot->transform());
  spawnedObject_ = object;
  return object;
}

void LocalGaragePreviewScene::SetRendering(bool on) {
  rendering_ = on;
  if (pivot) pivot->SetActive(on);
}

}  // namespace game
