/*
 * Turns a catalogue icon path into an atlas sprite, or a generic one, and puts it on an image
 * together with its colour.
 */
#include "game/ui/widgets/item_icon.h"

#include "engine/resources/resource_store.h"
#include "engine/ui/sprite_atlas.h"
#include "game/progression/unlock_item_type_extensions.h"

namespace game {

std::shared_ptr<engine::Sprite> ItemIconSprite(std::string_view iconPath, const char* fallback) {
  constexpr std::string_view kIconsRoot = "UI/Icons/";
  // A path without this root is looked up as it stands; one that is nothing but the root becomes
  // empty and takes the fallback.
  if (iconPath.starts_with(kIconsRoot)) iconPath.remove_prefix(kIconsRoot.size());
  const auto atlas = engine::ResourceStore::Current().Load<engine::SpriteAtlas>(engine::SpriteAtlas::kDefaultPath);
  if (atlas != nullptr && !iconPath.empty() && atlas->Contains(iconPath)) return atlas->GetSprite(iconPath);
  return engine::SpriteAtlas::Find(fallback);
}

void ShowItemIcon(engine::Image& image, EUnlockableItemType type, int itemId) {
  // White leaves a sprite untinted; GetItemIcon is handed this variable for the item's own colour.
  engine::Color color = engine::Color::white;
  const std::string icon = UnlockItemTypeExtensions::GetItemIcon(type, itemId, color);
  image.SetSprite(ItemIconSprite(icon, type == EUnlockableItemType::Car ? kCarIconFallback : kItemIconFallback));
  image.SetColor(color);
  image.SetPreserveAspect(true);
}

}  // namespace game
