#pragma once
// The atlas sprite of a catalogue item's icon path ("UI/Icons/Cars/Comet_T1" or "Comet_T1"): the
// sprite under the whole path, else under its last part, else the atlas's neutral "placeholder".
#include <memory>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace game {

std::shared_ptr<engine::Sprite> ItemIconSprite(std::string_view iconPath);

}  // namespace game
