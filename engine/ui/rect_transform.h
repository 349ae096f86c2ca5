#pragma once
// The 2D layout of a UI element, kept beside its Transform: anchors in the parent's rectangle, the
// pivot, the anchored position and the size delta. Applying the layout to the Transform is the UI
// layout pass's job.
#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
  // Normalized point of the own rectangle that the anchored position places.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }
  // The pivot's offset from the anchor reference point.
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
  // The size beyond the distance between the anchors.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }

  // Corners relative to the anchors: lower-left and upper-right. Setting one keeps the other.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 offset);

  // The rectangle in its own space (the pivot at the origin), sized against the parent's rectangle;
  // without a RectTransform parent the size is the size delta.
  Rect rect() const;

 private:
  Vector2 parentSize() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
