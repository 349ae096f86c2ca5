#pragma once
// The atlas sprite of a catalogue item's icon. Catalogues name icons by resource path
// ("UI/Icons/Cars/Comet_T1"); the icon baker names each item's sprite by the part below "UI/Icons/"
// ("Cars/Comet_T1"). An icon the atlas does not hold (yet) shows `fallback`, a generic car or gift,
// so the item still looks like what it is.
#include <memory>
#include <string_view>

#include "engine/ui/image.h"
#include "game/data/types/unlockable_item_type.h"

namespace game {

inline constexpr const char* kCarIconFallback = "car";
inline constexpr const char* kItemIconFallback = "gift";

std::shared_ptr<engine::Sprite> ItemIconSprite(std::string_view iconPath, const char* fallback);

// An unlockable item's picture in an image: its icon in the colour the catalogue gives, filling the
// image's box (atlas sprites are baked at phone units, too small at their pixel size on the
// reference layout).
void ShowItemIcon(engine::Image& image, EUnlockableItemType type, int itemId);

}  // namespace game
