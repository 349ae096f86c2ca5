#include "game/ui/render_scenes/shop_render_scene.h"

#include <algorithm>

#include "game/data/catalogues/car_bank.h"
#include "game/data/parameters/constants.h"
#include "game/ui/render_scenes/preview_car.h"

namespace game {

void ShopRenderScene::SetCars(const std::vector<int>& ids) {
  const size_t count = std::min(carConfigs.size(), ids.size());
  for (size_t i = 0; i < count; ++i) {
    CarVisualConfigurator* slot = carConfigs[i].get();
    const Car* car = CarBank::Instance().GetItemT(ids[i]);
    if (slot == nullptr || car == nullptr || car->TierCount() == 0) continue;
    DressPreviewCar(*slot, car->BaseTier(), car->connectedSkin, car->connectedTire, car->connectedNeon,
                    Constants::PitstopSceneLayer());
    // The slot's stand (the car and its shadow) shows from the first car it is given.
    if (engine::Transform* stand = slot->transform().parent()) stand->gameObject().SetActive(true);
  }
}

}  // namespace game
