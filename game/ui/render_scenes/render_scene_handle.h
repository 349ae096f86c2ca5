#pragma once
// A screen's way to its preview scene: the loader, and the loaded scene as the kind the screen
// expects (none when the loader has none, or one of another kind).
#include <functional>
#include <utility>

#include "engine/core/object.h"
#include "game/ui/render_scenes/render_scene_loader.h"

namespace game {

template <class Scene>
class RenderSceneHandle {
 public:
  RenderSceneHandle() = default;
  explicit RenderSceneHandle(RenderSceneLoader* loader) : loader_(loader) {}

  // Already set inside the load's completion, which runs before the loader reads as loaded.
  Scene* Get() const { return loader_ ? dynamic_cast<Scene*>(loader_->CurrentRenderScene()) : nullptr; }
  bool IsLoaded() const { return Get() != nullptr; }
  bool IsLoading() const { return loader_ && loader_->IsLoading(); }
  // `onFinish` runs on a later frame, also when the scene could not be loaded; never without a loader.
  void Load(std::function<void()> onFinish) const {
    if (loader_) loader_->Load(std::move(onFinish));
  }
  void SetRendering(bool on) const {
    Scene* scene = Get();
    if (scene == nullptr) return;
    if (on) {
      scene->EnableRender();
    } else {
      scene->DisableRender();
    }
  }
  RenderSceneLoader* Loader() const { return loader_.get(); }

 private:
  engine::Ref<RenderSceneLoader> loader_;
};

}  // namespace game
