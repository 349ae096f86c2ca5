#include "game/ui/shop/item_icon.h"

#include "engine/resources/resource_store.h"
#include "engine/ui/sprite_atlas.h"

namespace game {

std::shared_ptr<engine::Sprite> ItemIconSprite(std::string_view iconPath, const char* fallback) {
  const auto atlas = engine::ResourceStore::Current().Load<engine::SpriteAtlas>(engine::SpriteAtlas::kDefaultPath);
  const size_t slash = iconPath.find_last_of('/');
  const std::string_view last = slash == std::string_view::npos ? iconPath : iconPath.substr(slash + 1);
  if (atlas != nullptr) {
    if (!iconPath.empty() && atlas->Contains(iconPath)) return atlas->GetSprite(iconPath);
    if (!last.empty() && atlas->Contains(last)) return atlas->GetSprite(last);
  }
  return engine::SpriteAtlas::Find(fallback);
}

}  // namespace game
