/*
 * Cuts the icon root off a catalogue path, leaves a path without that root unchanged, and looks up
 * the atlas sprite, using "placeholder" for an empty path.
 */
#include "game/ui/garage/item_icon_sprite.h"

#include "engine/ui/sprite_atlas.h"

namespace game {

std::string ItemIconSpriteName(std::string_view iconPath) {
  if (iconPath.starts_with(kItemIconsRoot)) iconPath.remove_prefix(kItemIconsRoot.size());
  return std::string(iconPath);
}

std::shared_ptr<engine::Sprite> ItemIconSprite(std::string_view iconPath) {
  const std::string name = iconPath.empty() ? std::string("placeholder") : ItemIconSpriteName(iconPath);
  return engine::SpriteAtlas::Find(name);
}

}  // namespace game
