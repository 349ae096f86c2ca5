/*
 * Supplies what differs between the garage's pages: where a cell's icon and tint come from, and
 * what is put in a thumbnail's scene. GaragePage calls SpawnAllItems from RebuildAll, and
 * SpawnRenderAndPrepare from RefreshRender once the item's sub-scene exists.
 */
#include "game/ui/garage/garage_pages.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "engine/resources/resource_store.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "framework/utils/object_extensions.h"
#include "game/data/parameters/constants.h"
#include "game/ui/render_scenes/preview_car.h"

namespace game {

void CarGaragePage::SpawnAllItems() {
  for (int id : ListedItemIds()) {
    const Car* car = The::CarsBank().GetItemT(id);
    // Checked before BaseTier(), which needs a tier; a bad entry is logged and gets no cell, while
    // the rest are still listed.
    if (car == nullptr || car->TierCount() == 0) {
      engine::Log::Error(engine::Format("[CarGaragePage] Car {0} has no tier to show", id));
      continue;
    }
    SpawnItem(id, car->BaseTier().icon, car->BaseTier().iconColor);
  }
}

void CosmeticGaragePage::SpawnAllItems() {
  for (int id : ListedItemIds()) {
    engine::Color color;
    // GetItemIcon also fills color, which SpawnItem then uses as the tint.
    const std::string icon = UnlockItemTypeExtensions::GetItemIcon(ItemType(), id, color);
    SpawnItem(id, icon, color);
  }
}

void CarGaragePage::SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id) {
  SpawnThumbnailCar(renderScene, id, UnlockedItemData::kDefaultItemId);
}

void TireGaragePage::SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id) {
  const CarTire* tire = The::CarTiresBank().GetItemT(id);
  if (tire == nullptr || !engine::ResourceStore::Exists()) return;
  std::shared_ptr<const engine::Template> prefab = engine::ResourceStore::Current().Load<engine::Template>(tire->tirePrefab);
  if (!prefab) {
    engine::Log::Error(engine::Format("[TireGaragePage] No tyre template \"{0}\"", tire->tirePrefab));
    return;
  }
  framework::SetLayerForAllInChildAndParent(*renderScene.Spawn(*prefab), Constants::GarageSceneLayer());
}

// SpawnSelectedCar dresses the car in the first skin, so an unknown ID leaves that one showing.
void SkinGaragePage::SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id) {
  if (CarVisualConfigurator* car = SpawnSelectedCar(renderScene))
    if (const CarSkin* skin = The::CarSkinsBank().GetItemT(id)) car->ApplySkin(*skin);
}

void NeonGaragePage::SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id) {
  if (CarVisualConfigurator* car = SpawnSelectedCar(renderScene)) {
    if (const CarNeon* neon = The::CarNeonsBank().GetItemT(id)) {
      car->ApplyNeon(*neon);
      // The car was already dressed with this layer; setting it again covers whatever ApplyNeon
      // may have added under it.
      framework::SetLayerForAllInChildAndParent(car->gameObject(), Constants::GarageSceneLayer());
    }
  }
}

}  // namespace game
