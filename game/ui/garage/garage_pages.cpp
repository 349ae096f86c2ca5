#include "game/ui/garage/garage_pages.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "engine/resources/resource_store.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/garage/preview_car.h"

namespace game {

void CarGaragePage::SpawnAllItems() {
  for (int id : ListedItemIds()) {
    const Car* car = The::CarsBank().GetItemT(id);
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
    const std::string icon = UnlockItemTypeExtensions::GetItemIcon(ItemType(), id, color);
    SpawnItem(id, icon, color);
  }
}

void CarGaragePage::SpawnRenderAndPrepare(GaragePreviewScene& renderScene, int id) {
  SpawnThumbnailCar(renderScene, id, UnlockedItemData::kDefaultItemId);
}

void TireGaragePage::SpawnRenderAndPrepare(GaragePreviewScene& renderScene, int id) {
  const CarTire* tire = The::CarTiresBank().GetItemT(id);
  if (tire == nullptr || !engine::ResourceStore::Exists()) return;
  std::shared_ptr<const engine::Template> prefab = engine::ResourceStore::Current().Load<engine::Template>(tire->tirePrefab);
  if (!prefab) {
    engine::Log::Error(engine::Format("[TireGaragePage] No tyre template \"{0}\"", tire->tirePrefab));
    return;
  }
  if (engine::GameObject* wheel = renderScene.Spawn(*prefab)) PutOnGarageLayer(*wheel);
}

void SkinGaragePage::SpawnRenderAndPrepare(GaragePreviewScene& renderScene, int id) {
  if (CarVisualConfigurator* car = SpawnSelectedCar(renderScene))
    if (const CarSkin* skin = The::CarSkinsBank().GetItemT(id)) car->ApplySkin(*skin);
}

void NeonGaragePage::SpawnRenderAndPrepare(GaragePreviewScene& renderScene, int id) {
  if (CarVisualConfigurator* car = SpawnSelectedCar(renderScene)) {
    if (const CarNeon* neon = The::CarNeonsBank().GetItemT(id)) {
      car->ApplyNeon(*neon);
      PutOnGarageLayer(car->gameObject());
    }
  }
}

}  // namespace game
