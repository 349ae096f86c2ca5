/*
 * Looks the icon up in the default atlas on each call and gives the fallback sprite when the atlas
 * is missing, the path is empty or the atlas lacks the name.
 */
#include "game/ui/shop/item_icon.h"

#include "engine/resources/resource_store.h"
#include "engine/ui/sprite_atlas.h"

namespace game {

std::shared_ptr<engine::Sprite> ShopItemIcon(std::string_view iconPath, const char* fallback) {
  constexpr std::string_view kIconsRoot = "UI/Icons/";
  // A path without the root is looked up as it stands.
  if (iconPath.starts_with(kIconsRoot)) iconPath.remove_prefix(kIconsRoot.size());
  const auto atlas = engine::ResourceStore::Current().Load<engine::SpriteAtlas>(engine::SpriteAtlas::kDefaultPath);
  if (atlas != nullptr && !iconPath.empty() && atlas->Contains(iconPath)) return atlas->GetSprite(iconPath);
  return engine::SpriteAtlas::Find(fallback);
}

}  // namespace game
