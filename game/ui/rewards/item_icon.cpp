#include "game/ui/rewards/item_icon.h"

#include <string>

#include "engine/resources/resource_store.h"
#include "engine/ui/sprite_atlas.h"
#include "game/progression/unlock_item_type_extensions.h"

namespace game {
namespace {

// Catalogue icons are resource paths ("UI/Icons/Cars/Bison_T1"); the atlas names sprites by file.
std::string SpriteName(const std::string& iconPath) {
  const size_t slash = iconPath.find_last_of('/');
  return slash == std::string::npos ? iconPath : iconPath.substr(slash + 1);
}

bool AtlasHas(const std::string& name) {
  if (name.empty() || !engine::ResourceStore::Exists()) return false;
  const auto atlas = engine::ResourceStore::Current().Load<engine::SpriteAtlas>(engine::SpriteAtlas::kDefaultPath);
  return atlas && atlas->Contains(name);
}

}  // namespace

void ShowItemIcon(engine::Image& image, EUnlockableItemType type, int itemId) {
  engine::Color color = engine::Color::white;
  const std::string name = SpriteName(UnlockItemTypeExtensions::GetItemIcon(type, itemId, color));
  image.SetSpriteName(AtlasHas(name) ? name : (type == EUnlockableItemType::Car ? "garage" : "shop"));
  image.SetColor(color);
  // The layout's box sizes the picture: atlas sprites are baked at phone units, too small at
  // their pixel size on the reference layout.
  image.SetPreserveAspect(true);
}

}  // namespace game
