/*
 * Passes the windows' requests to the scene behind the handle. A request made while the handle
 * gives no scene is dropped, not kept for later.
 */
#include "game/ui/shop/shop_preview_scenes.h"

#include "game/data/parameters/constants.h"
#include "game/ui/render_scenes/preview_car.h"

namespace game {

void ShopScenePreview::SetCars(const std::vector<int>& carIds) {
  if (ShopRenderScene* scene = scene_.Get()) scene->SetCars(carIds);
}

void CarRevealScenePreview::ShowCar(const CarRevealLook& look) {
  SingleObjectRenderScene* scene = scene_.Get();
  if (scene == nullptr || look.tier == nullptr) return;
  // Without a spawned car there is nothing to dress.
  if (CarVisualConfigurator* car = SpawnPreviewCar(*scene))
    DressPreviewCar(*car, *look.tier, look.skinId, look.tireId, look.neonId, Constants::GarageSceneLayer());
}

}  // namespace game
