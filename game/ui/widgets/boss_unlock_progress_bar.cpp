#include "game/ui/widgets/boss_unlock_progress_bar.h"

#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/sprite_atlas.h"

namespace game {
namespace {

// A picture the atlas does not hold keeps the authored sprite (logged), not the placeholder.
void ShowPicture(engine::Image* image, std::string_view resourcePath) {
  if (image == nullptr || resourcePath.empty()) return;
  const std::string name(BossParameters::SpriteName(resourcePath));
  const bool known = engine::ResourceStore::Exists() && [&] {
    const auto atlas = engine::ResourceStore::Current().Load<engine::SpriteAtlas>(engine::SpriteAtlas::kDefaultPath);
    return atlas && atlas->Contains(name);
  }();
  if (!known) {
    static std::unordered_set<std::string> reported;  // one line per missing picture
    if (reported.insert(name).second)
      engine::Log::Error(engine::Format("[BossUnlockProgressBar] No sprite \"{0}\" for \"{1}\"; the bar keeps its picture", name, resourcePath));
    return;
  }
  image->SetSpriteName(name);
  image->SetColor(engine::Color::white);  // a picture authored empty shows once it has a sprite
}

}  // namespace

void BossUnlockProgressBar::Set(int currentCup, int maxCup, const BossParameters* bossParameters) {
  if (stickBar) stickBar->SetValue(currentCup, maxCup);
  if (bossParameters == nullptr) return;
  ShowPicture(bossAvatarImg.get(), bossParameters->Avatar);
  ShowPicture(bossCarImg.get(), bossParameters->CarPreview);
}

}  // namespace game
