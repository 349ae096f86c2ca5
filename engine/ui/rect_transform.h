#pragma once
// The 2D layout of a UI element, kept beside its Transform: anchors in the parent's rectangle, the
// pivot, the anchored position and the size delta. The UI pass applies the layout to the
// Transform (local position from the anchors, so world positions follow), and raises
// dimensionsChanged when the rectangle's size has changed since the last pass.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class RectMask2D;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor) { Set(anchorMin_, anchor); }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor) { Set(anchorMax_, anchor); }
  // Normalized point of the own rectangle that the anchored position places.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { Set(pivot_, pivot); }
  // The pivot's offset from the anchor reference point.
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { Set(anchoredPosition_, position); }
  // The size beyond the distance between the anchors.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size) { Set(sizeDelta_, size); }

  // Corners relative to the anchors: lower-left and upper-right. Setting one keeps the other.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 offset);

  // The rectangle in its own space (the pivot at the origin), sized against the parent's rectangle;
  // without a RectTransform parent the size is the size delta. A negative size reads as 0: such a
  // rectangle lays out as empty.
  Rect rect() const;
  // The same against a parent of that size, and where the pivot goes in that parent rectangle
  // (the layout pass walks top-down and knows them).
  Rect RectFor(Vector2 parentSize) const;
  Vector2 PositionIn(const Rect& parentRect) const;
  // Makes the size along one axis `size`, keeping the anchors (the size delta takes the rest).
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors to one edge of the parent and places the rectangle `inset` from it with `size`.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // Corners bottom-left, top-left, top-right, bottom-right: in the own space, and in world space
  // through the Transform (as of the last layout pass).
  void GetLocalCorners(Vector3 (&corners)[4]) const;
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  // Where the anchors put the pivot in the parent's own space (the Transform's local position).
  Vector2 LocalPositionInParent() const;
  // Puts the Transform where the anchors say; the UI pass calls it top-down every frame.
  void ApplyToTransform();
  void ApplyToTransform(const Rect& parentRect);

  // Raised by the UI pass after the rectangle's size changed (not on the first pass).
  Event<>& dimensionsChanged() { return dimensionsChanged_; }

  template <class V>
  void visit(V& v) {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
  }

  // Moves on with every change of the layout values; the UI pass relays out only after one.
  static uint32_t changeCount() { return changes_; }
  static void NoteChange() { ++changes_; }

 private:
  friend class UiSystem;
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    ++changes_;
  }
  Vector2 parentSize() const;

  // What else is on the object, for the UI pass; looked up again when the components change.
  struct Parts {
    uint32_t stamp = UINT32_MAX;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    GraphicRaycaster* raycaster = nullptr;
  };
  mutable Parts parts_;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Event<> dimensionsChanged_;
  // The size seen by the last UI pass, to tell changes; negative before the first pass.
  Vector2 lastSize_{-1.0f, -1.0f};
  inline static uint32_t changes_ = 0;
};

}  // namespace engine
