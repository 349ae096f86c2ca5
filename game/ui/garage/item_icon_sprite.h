#pragma once
// The atlas sprite of a catalogue item's icon. Catalogues name icons by resource path
// ("UI/Icons/Cars/Comet_T1"); the icon baker gives each generated item icon the part below
// "UI/Icons/" as its sprite name ("Cars/Comet_T1").
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"

namespace game {

inline constexpr std::string_view kItemIconsRoot = "UI/Icons/";

std::string ItemIconSpriteName(std::string_view iconPath);
// The sprite, or the atlas placeholder for an empty or unknown icon (logged once by the atlas).
std::shared_ptr<engine::Sprite> ItemIconSprite(std::string_view iconPath);

}  // namespace game
