/*
 * Sizes and places child rectangles for rows, columns and grids, and fits a rectangle to its own
 * content. Sizes flow upwards: a group's Total asks LayoutUtility about its children, which may be
 * groups that ask theirs. Placement flows downwards: LayOut runs an object's fitters, then its
 * groups, then its children, so a group reads a rectangle its parent has already set. Widths must
 * be finished before heights, since a flexible grid's row count depends on its width. Place writes
 * the results into the transforms last.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"

namespace engine {
namespace {
float Along(Vector2 v, RectAxis axis) { return axis == RectAxis::Horizontal ? v.x : v.y; }
}  // namespace

// Refills the group's one buffer, so a second call changes what an earlier reference sees. Nested
// groups have buffers of their own, which lets Total recurse while a parent is looping.
const std::vector<RectTransform*>& LayoutGroup::Children() const {
  children_.clear();
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    auto* rect = child->gameObject().GetComponent<RectTransform>();
    if (rect != nullptr && !LayoutUtility::IgnoresLayout(*rect)) children_.push_back(rect);
  }
  return children_;
}

Rect LayoutGroup::OwnRect() const {
  const auto* rect = GetComponent<RectTransform>();
  return rect != nullptr ? rect->rect() : Rect{};
}

// Anchors are numbered row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 across
// and 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::AlignmentOnAxis(RectAxis axis) const {
  const int a = static_cast<int>(childAlignment_);
  return axis == RectAxis::Horizontal ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// A width of 200 with padding 10 on both sides and 100 of content leaves 80, so centred content
// starts at 10 + 40 = 50. Content that is too large makes the surplus negative and pushes centred
// or right-aligned content back over the leading padding.
float LayoutGroup::StartOffset(RectAxis axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + Padding(axis);
  const float surplus = Along(OwnRect().size(), axis) - required;
  return (axis == RectAxis::Horizontal ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

// Vertical positions count down from the top edge.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position) {
  SetChildAlongAxis(child, axis, position, Along(child.sizeDelta(), axis));
}

// An uncontrolled child has its sizeDelta as both minimum and preferred, so it is never squeezed.
// Force expand still gives it a weight of 1, which enlarges its slot but not the child.
LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, RectAxis axis) const {
  Sizes s;
  if (!Controls(axis)) {
    s.min = s.preferred = Along(child.sizeDelta(), axis);
  } else {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (ForceExpands(axis)) s.flexible = Mathf::Max(s.flexible, 1.0f);
  return s;
}

// Along the group's direction sizes add up: padding 20 and three children of 50 with spacing 10
// give 20 + 3 * 60 - 10 = 190, the last gap being taken off. Across it the largest child decides.
LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Total(RectAxis axis) const {
  const float padding = Padding(axis);
  Sizes total{padding, padding, 0.0f};
  const bool alongOtherAxis = vertical_ != (axis == RectAxis::Vertical);
  const auto& children = Children();
  for (const RectTransform* child : children) {
    const Sizes s = ChildSizes(*child, axis);
    if (alongOtherAxis) {
      total.min = Mathf::Max(s.min + padding, total.min);
      total.preferred = Mathf::Max(s.preferred + padding, total.preferred);
      total.flexible = Mathf::Max(s.flexible, total.flexible);
    } else {
      total.min += s.min + spacing_;
      total.preferred += s.preferred + spacing_;
      total.flexible += s.flexible;
    }
  }
  if (!alongOtherAxis && !children.empty()) {
    total.min -= spacing_;
    total.preferred -= spacing_;
  }
  total.preferred = Mathf::Max(total.min, total.preferred);
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectAxis axis) {
  const float size = Along(OwnRect().size(), axis);
  const float alignment = AlignmentOnAxis(axis);
  const bool alongOtherAxis = vertical_ != (axis == RectAxis::Vertical);
  if (alongOtherAxis) {
    const float inner = size - Padding(axis);
    for (RectTransform* child : Children()) {
      const Sizes s = ChildSizes(*child, axis);
      // With size 200, inner 180, minimum 50 and preferred 100, a flexible child gets 180 and a
      // rigid one 100.
      const float required = Mathf::Clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
      const float start = StartOffset(axis, required);
      if (Controls(axis))
        SetChildAlongAxis(*child, axis, start, required);
      else
        SetChildAlongAxis(*child, axis, start + (required - Along(child->sizeDelta(), axis)) * alignment);
    }
    return;
  }
  const Sizes total = Total(axis);
  float position = axis == RectAxis::Horizontal ? padding().left : padding().top;
  float flexibleMultiplier = 0.0f;
  const float surplus = size - total.preferred;
  if (surplus > 0.0f) {
    // Spare space moves the whole block by the alignment, or is shared by flexible weight: 200
    // over a total weight of 2 adds 100 per unit. StartOffset adds the padding itself, so it is
    // taken off here.
    if (total.flexible == 0.0f)
      position = StartOffset(axis, total.preferred - Padding(axis));
    else
      flexibleMultiplier = surplus / total.flexible;
  }
  // Short of the preferred total, children shrink towards their minimums by one common fraction:
  // 150 between 100 and 200 gives 0.5. Equal totals would divide by zero; 0 serves there because
  // each child's minimum then equals its preferred size.
  const float minMaxLerp = total.min != total.preferred ? Mathf::Clamp01((size - total.min) / (total.preferred - total.min)) : 0.0f;
  for (RectTransform* child : Children()) {
    const Sizes s = ChildSizes(*child, axis);
    const float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
    if (Controls(axis))
      SetChildAlongAxis(*child, axis, position, childSize);
    else
      SetChildAlongAxis(*child, axis, position + (childSize - Along(child->sizeDelta(), axis)) * alignment);
    position += childSize + spacing_;
  }
}

void GridLayoutGroup::Grid(int count, int& columns, int& rows) const {
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    rows = (count + columns - 1) / columns;
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    columns = (count + rows - 1) / rows;
  } else {
    const float width = OwnRect().width;
    // Three cells need only two gaps, so one spacing is added first: (320 + 10) / (100 + 10) gives
    // 3. The 0.001 keeps an exact fit from rounding down to a column fewer.
    columns = Mathf::Max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                         (cellSize_.x + spacing_.x))));
    rows = (count + columns - 1) / columns;
  }
  // Columns beyond the number of children are dropped, so two cells in a five-column grid are
  // aligned as a block of two.
  columns = Mathf::Max(1, Mathf::Min(columns, Mathf::Max(count, 1)));
  rows = Mathf::Max(rows, count > 0 ? 1 : 0);
}

LayoutGroup::Sizes GridLayoutGroup::Total(RectAxis axis) const {
  const int count = static_cast<int>(Children().size());
  int columns = 1, rows = 0;
  // The current width is not used here, as a fitter may be about to set it from this result. A
  // flexible grid asks for a near square instead: 10 children give 4 columns.
  if (axis == RectAxis::Horizontal) {
    if (constraint_ == Constraint::FixedColumnCount) {
      columns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
      columns = (count + constraintCount_ - 1) / constraintCount_;
    } else {
      columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float width = padding().horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x;
    return {padding().horizontal() + cellSize_.x, Mathf::Max(width, 0.0f), 0.0f};
  }
  Grid(count, columns, rows);
  const float height = padding().vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
  return {Mathf::Max(height, 0.0f), Mathf::Max(height, 0.0f), 0.0f};
}

void GridLayoutGroup::SetLayout(RectAxis axis) {
  const auto& children = Children();
  const int count = static_cast<int>(children.size());
  int columns = 1, rows = 0;
  Grid(count, columns, rows);
  const int cells = axis == RectAxis::Horizontal ? columns : rows;
  const float cell = Along(cellSize_, axis), gap = Along(spacing_, axis);
  const float start = StartOffset(axis, cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1));
  for (int i = 0; i < count; ++i) {
    // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
    const int index = axis == RectAxis::Horizontal ? i % columns : i / columns;
    SetChildAlongAxis(*children[static_cast<size_t>(i)], axis, start + (cell + gap) * static_cast<float>(index), cell);
  }
}

// A group on the same object is among the layout values read here, which is how the rectangle
// follows its children.
void ContentSizeFitter::SetLayout(RectAxis axis) {
  const FitMode fit = axis == RectAxis::Horizontal ? horizontalFit_ : verticalFit_;
  auto* rect = GetComponent<RectTransform>();
  if (fit == FitMode::Unconstrained || rect == nullptr) return;
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis, size);
}

namespace {

void LayOut(RectTransform& rect, RectAxis axis) {
  const GameObject& object = rect.gameObject();
  for (const auto& component : object.components())
    if (auto* self = dynamic_cast<ILayoutSelfController*>(component.get()); self != nullptr && component->enabled())
      self->SetLayout(axis);
  for (const auto& component : object.components())
    if (auto* group = dynamic_cast<ILayoutGroupController*>(component.get()); group != nullptr && component->enabled())
      group->SetLayout(axis);
  for (Transform* child : rect.transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) LayOut(*childRect, axis);
  }
}

// Moves only the descendants; the transform of `rect` itself is left as it is.
void Place(RectTransform& rect) {
  for (Transform* child : rect.transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) {
      childRect->ApplyToTransform();
      Place(*childRect);
    }
  }
}

}  // namespace

// The rectangle is unused: the note is not tied to one subtree.
void LayoutRebuilder::MarkLayoutForRebuild(const RectTransform&) { RectTransform::NoteChange(); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  LayOut(rect, RectAxis::Horizontal);
  LayOut(rect, RectAxis::Vertical);
  Place(rect);
}

}  // namespace engine
