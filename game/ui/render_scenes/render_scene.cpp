/*
 * Switches a preview on and off in two ways: through its camera and listed objects, or by
 * activating its whole object until the second end of frame. The second way leaves the camera's
 * own switch alone, so it films only with a camera that is already enabled.
 */
#include "game/ui/render_scenes/render_scene.h"

#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace game {
namespace {

template <class T>
T* FindInSceneOrLoaded(const engine::GameObject& root) {
  if (T* own = root.GetComponentInChildren<T>(true)) return own;
  return engine::Engine::Current().FindObjectOfType<T>();
}

}  // namespace

void RenderScene::OnCreate() {
  if (!Light) Light = FindInSceneOrLoaded<engine::Light>(gameObject());
  if (!Cam) Cam = FindInSceneOrLoaded<engine::Camera>(gameObject());
}

void RenderScene::EnableRender() {
  if (Cam) Cam->SetEnabled(true);
  for (const engine::Ref<engine::GameObject>& object : SceneObjects)
    if (object) object->SetActive(true);
}

void RenderScene::DisableRender() {
  if (Cam) Cam->SetEnabled(false);
  for (const engine::Ref<engine::GameObject>& object : SceneObjects)
    if (object) object->SetActive(false);
}

void RenderScene::EnableRenderForOneFrame() {
  // The object must be active before the routine starts, since an inactive one cannot wait for the
  // frames to end.
  gameObject().SetActive(true);
  StartRoutine(HideAfterTwoFrames());
}

engine::Routine RenderScene::HideAfterTwoFrames() {
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::EndOfFrame();
  gameObject().SetActive(false);
}

void RenderScene::SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) {
  if (Cam) Cam->SetTargetTexture(std::move(texture));
}

}  // namespace game
