#pragma once
// The offer's and the reveal's previews over the game's preview scenes (the windows' loaders).
// Each window's preview image shows what the scene films through its UIRenderSceneImage.
#include <functional>
#include <vector>

#include "game/ui/render_scenes/render_scene_handle.h"
#include "game/ui/render_scenes/shop_render_scene.h"
#include "game/ui/render_scenes/single_object_render_scene.h"
#include "game/ui/shop/shop_preview.h"

namespace game {

class ShopScenePreview final : public IShopPreviewScene {
 public:
  explicit ShopScenePreview(RenderSceneLoader& loader) : scene_(&loader) {}
  bool IsLoaded() const override { return scene_.IsLoaded(); }
  void Load(std::function<void()> onLoaded) override { scene_.Load(std::move(onLoaded)); }
  void SetRenderingEnabled(bool enabled) override { scene_.SetRendering(enabled); }
  void SetCars(const std::vector<int>& carIds) override;

 private:
  RenderSceneHandle<ShopRenderScene> scene_;
};

class CarRevealScenePreview final : public ICarRevealPreviewScene {
 public:
  explicit CarRevealScenePreview(RenderSceneLoader& loader) : scene_(&loader) {}
  bool IsLoaded() const override { return scene_.IsLoaded(); }
  void Load(std::function<void()> onLoaded) override { scene_.Load(std::move(onLoaded)); }
  void SetRenderingEnabled(bool enabled) override { scene_.SetRendering(enabled); }
  // The inert car in the look, on the "GarageRender" layer.
  void ShowCar(const CarRevealLook& look) override;

 private:
  RenderSceneHandle<SingleObjectRenderScene> scene_;
};

}  // namespace game
