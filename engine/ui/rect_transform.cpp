/*
 * Turns anchors, pivot, sizeDelta and anchored position into a rectangle and a place in the
 * parent. A size can depend on the parent's, so rect() climbs through the parents until one has no
 * RectTransform. The other setters here express their result through those same fields, and
 * ApplyToTransform carries the position over to the Transform.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {
float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
const RectTransform* ParentRect(const Transform& transform) {
  const Transform* parent = transform.parent();
  return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

Vector2 RectTransform::parentSize() const {
  const RectTransform* parentRect = ParentRect(transform());
  return parentRect != nullptr ? parentRect->rect().size() : Vector2::zero;
}

Rect RectTransform::rect() const { return RectFor(parentSize()); }

// The rectangle is relative to its own pivot. In a parent 200 wide, anchors 0 to 1 with sizeDelta
// -20 give 180, running from -90 to 90 at pivot 0.5. A negative size becomes 0.
Rect RectTransform::RectFor(Vector2 parentSize) const {
  const Vector2 size = Vector2::Max(Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_, Vector2::zero);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// With anchors apart, the pivot picks the reference point between them: anchors 0 to 1 and pivot
// 0.5 measure from the parent's middle.
Vector2 RectTransform::PositionIn(const Rect& parent) const {
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.position() + Vector2::Scale(parent.size(), anchor) + anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// Keeps the opposite corner still. With sizeDelta 100, pivot 0.5 and position 0, moving the
// minimum from -50 to -30 gives size 80 and position 10, so the maximum stays at 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 change = offset - offsetMin();
  SetSizeDelta(sizeDelta_ - change);
  SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(change, Vector2::one - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - offsetMax();
  SetSizeDelta(sizeDelta_ + change);
  SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(change, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int a = static_cast<int>(axis);
  Vector2 delta = sizeDelta_;
  // Inverts RectFor: 150 wide in a parent of 200 with anchors 0 to 1 needs a sizeDelta of -50.
  Along(delta, a) = size - Along(parentSize(), a) * (Along(anchorMax_, a) - Along(anchorMin_, a));
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const int a = edge == RectEdge::Left || edge == RectEdge::Right ? 0 : 1;
  const bool far = edge == RectEdge::Right || edge == RectEdge::Top;
  Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
  // Both anchors meet at the edge, so sizeDelta on this axis is the size itself. Inset 10, size 40
  // and pivot 0.5 put the position at 30 from the left, or -30 from the top.
  Along(anchorMin, a) = Along(anchorMax, a) = far ? 1.0f : 0.0f;
  Along(delta, a) = size;
  Along(position, a) = far ? -inset - size * (1.0f - Along(pivot_, a)) : inset + size * Along(pivot_, a);
  SetAnchorMin(anchorMin);
  SetAnchorMax(anchorMax);
  SetSizeDelta(delta);
  SetAnchoredPosition(position);
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
  const Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0.0f};
  corners[1] = {r.xMin(), r.yMax(), 0.0f};
  corners[2] = {r.xMax(), r.yMax(), 0.0f};
  corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  GetLocalCorners(corners);
  const Matrix4x4& m = transform().localToWorldMatrix();
  for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
}

Vector2 RectTransform::LocalPositionInParent() const {
  const RectTransform* parentRect = ParentRect(transform());
  return parentRect != nullptr ? PositionIn(parentRect->rect()) : anchoredPosition_;
}

void RectTransform::ApplyToTransform() {
  const RectTransform* parentRect = ParentRect(transform());
  ApplyToTransform(parentRect != nullptr ? parentRect->rect() : Rect{});
}

void RectTransform::ApplyToTransform(const Rect& parentRect) {
  const Vector2 at = PositionIn(parentRect);
  const Vector3& local = transform().localPosition();
  // Writes only on a change, and keeps the z set elsewhere.
  if (local.x != at.x || local.y != at.y) transform().SetLocalPosition({at.x, at.y, local.z});
}

}  // namespace engine
