#pragma once
// The offer's and the reveal's previews over the game's preview scenes (the windows' loaders).
// Each window's preview image shows what the scene films through its UIRenderSceneImage.
#include <functional>
#include <utility>
#include <vector>

#include "game/ui/render_scenes/render_scene_handle.h"
#include "game/ui/render_scenes/shop_render_scene.h"
#include "game/ui/render_scenes/single_object_render_scene.h"
#include "game/ui/shop/shop_preview.h"

namespace game {

// The part the two share: loading and switching the rendering of the loader's scene.
template <class Seam, class Scene>
class LoadedScenePreview : public Seam {
 public:
  explicit LoadedScenePreview(RenderSceneLoader& loader) : scene_(&loader) {}
  bool IsLoaded() const override { return scene_.IsLoaded(); }
  void Load(std::function<void()> onLoaded) override { scene_.Load(std::move(onLoaded)); }
  void SetRenderingEnabled(bool enabled) override { scene_.SetRendering(enabled); }

 protected:
  RenderSceneHandle<Scene> scene_;
};

class ShopScenePreview final : public LoadedScenePreview<IShopPreviewScene, ShopRenderScene> {
 public:
  using LoadedScenePreview::LoadedScenePreview;
  void SetCars(const std::vector<int>& carIds) override;
};

class CarRevealScenePreview final : public LoadedScenePreview<ICarRevealPreviewScene, SingleObjectRenderScene> {
 public:
  using LoadedScenePreview::LoadedScenePreview;
  // The inert car in the look, on the "GarageRender" layer.
  void ShowCar(const CarRevealLook& look) override;
};

}  // namespace game
