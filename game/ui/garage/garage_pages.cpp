#include "game/ui/garage/garage_pages.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/unlock_item_type_extensions.h"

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

}  // namespace game
