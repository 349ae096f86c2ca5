#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine {

Vector2 RectTransform::parentSize() const {
  const Transform* parent = transform().parent();
  const RectTransform* parentRect = parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  return parentRect != nullptr ? parentRect->rect().size() : Vector2::zero;
}

Rect RectTransform::rect() const {
  const Vector2 size = Vector2::Scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 change = offset - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += Vector2::Scale(change, Vector2::one - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += Vector2::Scale(change, pivot_);
}

}  // namespace engine
