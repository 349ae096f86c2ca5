#pragma once
// The atlas sprite of a catalogue item's icon path ("UI/Icons/Cars/Comet_T1" or "Comet_T1"): the
// sprite under the whole path, else under its last part, else the atlas's `fallback` (a generic
// car or gift), so an item whose icon is not baked yet still looks like what it is.
#include <memory>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace game {

inline constexpr const char* kCarIconFallback = "car";
inline constexpr const char* kItemIconFallback = "gift";

std::shared_ptr<engine::Sprite> ItemIconSprite(std::string_view iconPath, const char* fallback);

}  // namespace game
