#include "game/ui/rewards/item_icon.h"

#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/garage/item_icon_sprite.h"

namespace game {

void ShowItemIcon(engine::Image& image, EUnlockableItemType type, int itemId) {
  engine::Color color = engine::Color::white;
  image.SetSprite(ItemIconSprite(UnlockItemTypeExtensions::GetItemIcon(type, itemId, color)));
  image.SetColor(color);
  // The layout's box sizes the picture: atlas sprites are baked at phone units, too small at
  // their pixel size on the reference layout.
  image.SetPreserveAspect(true);
}

}  // namespace game
