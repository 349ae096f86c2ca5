#pragma once
// The atlas sprite of a catalogue item's icon. Catalogues name icons by resource path
// ("UI/Icons/Cars/Comet_T1"); the baked sprite is named by the part below "UI/Icons/"
// ("Cars/Comet_T1"). An icon the atlas does not hold (yet) shows `fallback`, a generic car or gift,
// so the item still looks like what it is.
#include <memory>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace game {

inline constexpr const char* kCarIconFallback = "car";
inline constexpr const char* kItemIconFallback = "gift";

std::shared_ptr<engine::Sprite> ShopItemIcon(std::string_view iconPath, const char* fallback);

}  // namespace game
