#pragma once
// An unlockable item's picture in an image: the catalogue's icon from the atlas, in the colour the
// catalogue gives, filling the image's box.
#include "engine/ui/image.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

void ShowItemIcon(engine::Image& image, EUnlockableItemType type, int itemId);

}  // namespace game
