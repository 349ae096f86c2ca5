#include "game/ui/render_scenes/ui_render_scene_image.h"

#include <algorithm>

namespace game {

void UIRenderSceneImage::OnEnable() {
  if (AutoCreateTexture) {
    RendTexture = std::make_shared<engine::RenderTexture>();
    RendTexture->name = gameObject().name();
    // A size below one pixel would make no framebuffer.
    RendTexture->width = std::max(RenderResolution.x, 1);
    RendTexture->height = std::max(RenderResolution.y, 1);
    RendTexture->antiAliasing = 4;  // a car close up shows every jagged edge
  }
  if (img) img->SetEnabled(false);
  // A scene kept loaded films into the new texture at once, never a frame onto the screen.
  if (sceneLoader && sceneLoader->IsLoaded()) OnSceneLoaded();
  if (RenderSceneLoader* loader = sceneLoader.get()) {
    engine::Ref<UIRenderSceneImage> self(this);
    loader->Load([self] {
      if (UIRenderSceneImage* image = self.get(); image != nullptr && image->isActiveAndEnabled()) image->OnSceneLoaded();
    });
  }
}

void UIRenderSceneImage::OnSceneLoaded() {
  RenderScene* scene = sceneLoader ? sceneLoader->CurrentRenderScene() : nullptr;
  if (scene == nullptr) return;  // the loader logged it; the image stays hidden
  if (img) img->SetTexture(RendTexture);
  scene->SetRenderTexture(RendTexture);
  if (img) img->SetEnabled(true);
}

void UIRenderSceneImage::OnDisable() {
  if (UnloadOnHide && sceneLoader) sceneLoader->Unload();
  if (AutoCreateTexture && RendTexture != nullptr) {
    if (img && img->texture() == RendTexture) img->SetTexture(nullptr);
    // A scene kept loaded stops filming into the texture rather than onto the screen.
    RenderScene* scene = sceneLoader ? sceneLoader->CurrentRenderScene() : nullptr;
    if (scene != nullptr && scene->Cam && scene->Cam->targetTexture() == RendTexture) {
      scene->Cam->SetEnabled(false);
      scene->SetRenderTexture(nullptr);
    }
    RendTexture.reset();
  }
}

}  // namespace game
