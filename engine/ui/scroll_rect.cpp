/*
 * Moves the content's anchored position inside the viewport, by pointer drags and by a per-frame
 * step of inertia and edge return. GetBounds measures both rectangles in the viewport's space,
 * CalculateOffset turns them into the shift that closes a gap at an edge, and SetContentPosition
 * writes the result and raises the event. The start of a drag stores the cursor and content
 * positions, and later drag events place the content relative to those. While dragging, Step only
 * samples the velocity, which carries the content on after release.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overstretched drag shows: less and less of the overshoot, never a whole viewport.
float RubberDelta(float overStretching, float viewSize) {
  // With a viewport of 100, an overshoot of 100 shows as (1 - 1 / 1.55) * 100, about 35.5. The
  // sign of the overshoot is kept.
  return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* view = viewport_.get()) return view;
  return GetComponent<RectTransform>();
}

void ScrollRect::GetBounds(Bounds2& view, Bounds2& content) const {
  view = {};
  content = {};
  const RectTransform* viewRect = viewport();
  const RectTransform* contentRect = content_.get();
  // With either rectangle missing both bounds stay empty, which reads as normalized position 0 and
  // no scrollbar needed.
  if (viewRect == nullptr || contentRect == nullptr) return;
  const Rect v = viewRect->rect();
  view = {v.position(), v.position() + v.size()};
  // The content's rectangle where the next layout pass will put it (its anchored position may
  // have moved since the last one).
  const Rect c = contentRect->rect();
  Vector2 min, max;
  // The anchors give a position in the parent's space, so this way works only for a direct child
  // of the viewport. Deeper content goes through its world corners instead.
  if (contentRect->transform().parent() == &viewRect->transform()) {
    const Vector2 at = contentRect->LocalPositionInParent();
    const Vector3 scale = contentRect->transform().localScale();
    min = at + Vector2{c.x * scale.x, c.y * scale.y};
    max = at + Vector2{c.xMax() * scale.x, c.yMax() * scale.y};
  } else {
    Vector3 corners[4];
    contentRect->GetWorldCorners(corners);
    const Vector3 a = viewRect->transform().InverseTransformPoint(corners[0]);
    const Vector3 b = viewRect->transform().InverseTransformPoint(corners[2]);
    min = Vector2::Min(ToVector2(a), ToVector2(b));
    max = Vector2::Max(ToVector2(a), ToVector2(b));
  }
  const Vector2 pivot = contentRect->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Content 60 wide in a viewport of 100 has an excess of 40: pivot 0.5 adds 20 on each side,
    // pivot 0 adds all 40 on the max side.
    const float excess = At(view.size(), axis) - (At(max, axis) - At(min, axis));
    if (excess > 0.0f) {
      At(min, axis) -= excess * At(pivot, axis);
      At(max, axis) += excess * (1.0f - At(pivot, axis));
    }
  }
  content = {min, max};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Bounds2 view, content;
  GetBounds(view, content);
  const bool enabled[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    // The bounds are tested as if the content had already moved by `delta`. With a view of 0..100
    // and content at -50..150, a delta of 70 puts the min edge at 20, so the offset is -20. The
    // padding in GetBounds makes the content at least as large as the view, so closing one gap
    // does not open the other.
    const float min = At(content.min, axis) + At(delta, axis), max = At(content.max, axis) + At(delta, axis);
    if (min > At(view.min, axis))
      At(offset, axis) = At(view.min, axis) - min;
    else if (max < At(view.max, axis))
      At(offset, axis) = At(view.max, axis) - max;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* content = content_.get();
  if (content == nullptr) return;
  const Vector2 current = content->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  // Returning before the event means a listener that writes the same position back does not
  // recurse.
  if (position == current) return;
  content->SetAnchoredPosition(position);
  onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::Step(float dt) {
  RectTransform* content = content_.get();
  // The drag velocity below divides by dt, so a zero step must not get that far.
  if (content == nullptr || dt <= 0.0f) return;
  const Vector2 offset = CalculateOffset(Vector2::zero);
  if (!dragging_ && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Past an edge the spring takes over the axis, and plain inertia resumes once the offset is
      // 0. The current velocity goes into SmoothDamp and comes back updated, so a fling flows into
      // the return without a jump.
      if (movementType_ == MovementType::Elastic && At(offset, axis) != 0.0f) {
        float speed = At(velocity_, axis);
        At(position, axis) = Mathf::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                               elasticity_, Mathf::Infinity, dt);
        if (Mathf::Abs(speed) < 1.0f) speed = 0.0f;
        At(velocity_, axis) = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135 a
        // velocity of 1000 falls to 135 after one second, in one step or sixty. Below 1 it snaps
        // to 0, since the decay alone would only creep towards it.
        At(velocity_, axis) *= std::pow(decelerationRate_, dt);
        if (Mathf::Abs(At(velocity_, axis)) < 1.0f) At(velocity_, axis) = 0.0f;
        At(position, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0.0f;
      }
    }
    // The correction is computed for the proposed move, before it is written, so clamped content
    // does not show past the edge.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia_) {
    const Vector2 newVelocity = (content->anchoredPosition() - previousPosition_) / dt;
    // Blends in part of the newest speed, a fifth at dt = 0.02, so one uneven frame does not
    // decide the fling. Holding the pointer still lets the velocity fade before release.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
  }
  // Recorded on idle steps too, so the first step of a drag measures from where the content last
  // stood.
  previousPosition_ = content->anchoredPosition();
}

void ScrollRect::LateUpdate() { Step(Time::unscaledDeltaTime()); }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero;
}

bool ScrollRect::LocalCursor(const PointerEventData& data, Vector2& local) const {
  const RectTransform* view = viewport();
  if (view == nullptr) return false;
  const Canvas* canvas = GetComponentInParent<Canvas>();
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                  canvas != nullptr ? UiSystem::CameraOf(*canvas) : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  // A pixel that misses the viewport's plane starts no drag, and OnDrag then ignores the events
  // that follow.
  if (content_ == nullptr || !LocalCursor(data, pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  Vector2 local;
  if (!dragging_ || content_ == nullptr || !LocalCursor(data, local)) return;
  // Uses the whole travel since the drag began, so the edge correction of one event does not build
  // up in the next.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  // Pulls the content fully back to the edge first; the elastic branch then gives part of the
  // overshoot back. An offset of -100 in a view of 100 leaves it about 35.5 past the edge.
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    Bounds2 view, content;
    GetBounds(view, content);
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0.0f) At(position, axis) -= RubberDelta(At(offset, axis), At(view.size(), axis));
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

float ScrollRect::NormalizedPosition(int axis) const {
  Bounds2 view, content;
  GetBounds(view, content);
  const float hidden = At(content.size(), axis) - At(view.size(), axis);
  // Content that fits is padded to the view's size, so nothing is hidden and the division would be
  // by 0. The answer is then one of the two ends.
  if (hidden <= 0.0f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
  return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* contentRect = content_.get();
  if (contentRect == nullptr) return;
  Bounds2 view, content;
  GetBounds(view, content);
  const float hidden = At(content.size(), axis) - At(view.size(), axis);
  // The inverse of NormalizedPosition: with 100 hidden, a value of 0.25 puts the content's min
  // edge 25 before the view's.
  const float newMin = At(view.min, axis) - value * hidden;
  Vector2 position = contentRect->anchoredPosition();
  const float change = newMin - At(content.min, axis);
  if (Mathf::Abs(change) < 0.01f) return;
  At(position, axis) += change;
  const bool h = horizontal_, v = vertical_;
  (axis == 0 ? horizontal_ : vertical_) = true;  // set even on an axis that does not drag
  SetContentPosition(position);
  horizontal_ = h;
  vertical_ = v;
  velocity_ = Vector2::zero;
}

bool ScrollRect::ScrollbarNeeded(int axis) const {
  Bounds2 view, content;
  GetBounds(view, content);
  // The margin absorbs rounding, as padded content should come out exactly as large as the view.
  return At(content.size(), axis) > At(view.size(), axis) + 0.01f;
}

}  // namespace engine
