#pragma once
// An unlockable item's picture in an image: the catalogue's icon when the atlas has it, else the
// item type's generic icon, in the colour the catalogue gives, filling the image's box.
#include "engine/ui/image.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

void ShowItemIcon(engine::Image& image, EUnlockableItemType type, int itemId);

}  // namespace game
