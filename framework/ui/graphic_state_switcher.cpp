/*
 * Applies one look to an image, by sprite object or else by name.
 */
#include "framework/ui/graphic_state_switcher.h"

namespace framework {

void SpriteImageStateParameters::Apply(engine::Image& target) {
  if (spriteAsset != nullptr) {
    target.SetSprite(spriteAsset);
  } else {
    target.SetSpriteName(sprite);
  }
}

}  // namespace framework
