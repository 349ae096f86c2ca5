/*
 * Applies icon, preview and mark changes to a cell's widgets, skipping any widget that the
 * template left out.
 */
#include "game/ui/garage/garage_item.h"

#include "engine/core/game_object.h"

namespace game {

// The flag changes even without an indicator, so IsNew and the like stay right.
void GarageItem::SetMark(bool& flag, bool value, const engine::Ref<engine::RectTransform>& indicator) {
  if (flag == value) return;
  flag = value;
  if (indicator) indicator->gameObject().SetActive(value);
}

void GarageItem::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (!iconImg) return;
  iconImg->SetSprite(std::move(sprite));
  if (nativeSizeIcon) iconImg->SetNativeSize();
}

void GarageItem::SetIconColor(const engine::Color& color) {
  if (iconImg) iconImg->SetColor(color);
}

// A null texture hides the preview image.
void GarageItem::SetPreview(std::shared_ptr<engine::Texture> texture) {
  if (!previewImg) return;
  previewImg->SetTexture(std::move(texture));
  previewImg->gameObject().SetActive(previewImg->texture() != nullptr);
}

}  // namespace game
