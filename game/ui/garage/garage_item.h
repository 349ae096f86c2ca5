#pragma once
// One cell of a garage grid: an item's icon (or rendered preview) with its selection look and the
// "new", lock and applied marks. The mark setters act only on a change, so the template authors
// the marks hidden.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/ui/widgets/selectable_button.h"

namespace game {

class GarageItem : public SelectableButton {
 public:
  void Init(int id) { ItemID = id; }
  int ItemId() const { return ItemID; }

  // With nativeSizeIcon the image takes the sprite's own size.
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetIconColor(const engine::Color& color);
  void SetPreview(std::shared_ptr<engine::Texture> texture);

  bool IsLocked() const { return isLocked; }
  bool IsApplied() const { return isApplied; }
  bool IsNew() const { return isNew; }
  void SetIsLocked(bool value) { SetMark(isLocked, value, lockIndicator); }
  void SetIsApplied(bool value) { SetMark(isApplied, value, appliedIndicator); }
  void SetIsNew(bool value) { SetMark(isNew, value, newIndicator); }

  engine::Image* IconImage() const { return iconImg.get(); }
  engine::RawImage* PreviewImage() const { return previewImg.get(); }

  template <class V>
  void visit(V& v) {
    SelectableButton::visit(v);
    v("nativeSizeIcon", nativeSizeIcon);
    v("newIndicator", newIndicator);
    v("lockIndicator", lockIndicator);
    v("appliedIndicator", appliedIndicator);
    v("previewImg", previewImg);
    v("iconImg", iconImg);
  }

 private:
  static void SetMark(bool& flag, bool value, const engine::Ref<engine::RectTransform>& indicator);

  bool nativeSizeIcon = true;
  engine::Ref<engine::RectTransform> newIndicator;
  engine::Ref<engine::RectTransform> lockIndicator;
  engine::Ref<engine::RectTransform> appliedIndicator;
  engine::Ref<engine::RawImage> previewImg;
  engine::Ref<engine::Image> iconImg;
  int ItemID = 0;
  bool isLocked = false;
  bool isApplied = false;
  bool isNew = false;
};

}  // namespace game
