#pragma once
// Layout groups place their active children (those not ignoring layout) in a row, a column or a
// grid inside their padding, and give the sizes they need as their own layout values, so groups
// nest and content size fitters can follow them. The UI pass runs them top-down, widths first
// and then heights, on frames where some layout value changed.
#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/ui/layout_element.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
  template <class V>
  void visit(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroupController {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset padding) { Set(padding_, padding); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { Set(childAlignment_, alignment); }

  // Places the children along one axis (the UI pass calls horizontal, then vertical).
  void SetLayout(RectAxis axis) override = 0;

  float minWidth() const override { return Total(RectAxis::Horizontal).min; }
  float preferredWidth() const override { return Total(RectAxis::Horizontal).preferred; }
  float flexibleWidth() const override { return Total(RectAxis::Horizontal).flexible; }
  float minHeight() const override { return Total(RectAxis::Vertical).min; }
  float preferredHeight() const override { return Total(RectAxis::Vertical).preferred; }
  float flexibleHeight() const override { return Total(RectAxis::Vertical).flexible; }

  template <class V>
  void visit(V& v) {
    v("padding", padding_);
    v("childAlignment", childAlignment_);
  }

 protected:
  struct Sizes {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
  };
  virtual Sizes Total(RectAxis axis) const = 0;
  // Active children that take part, in sibling order (reuses one buffer).
  const std::vector<RectTransform*>& Children() const;
  // 0, 0.5 or 1 along the axis, from the child alignment.
  float AlignmentOnAxis(RectAxis axis) const;
  // Where content of that size starts inside the padding, aligned.
  float StartOffset(RectAxis axis, float requiredSpaceWithoutPadding) const;
  float Padding(RectAxis axis) const { return axis == RectAxis::Horizontal ? padding_.horizontal() : padding_.vertical(); }
  Rect OwnRect() const;
  static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size);
  static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position);

  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    RectTransform::NoteChange();
  }

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  mutable std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { Set(spacing_, spacing); }
  bool childForceExpandWidth() const { return forceExpandWidth_; }
  void SetChildForceExpandWidth(bool expand) { Set(forceExpandWidth_, expand); }
  bool childForceExpandHeight() const { return forceExpandHeight_; }
  void SetChildForceExpandHeight(bool expand) { Set(forceExpandHeight_, expand); }
  bool childControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool control) { Set(controlWidth_, control); }
  bool childControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool control) { Set(controlHeight_, control); }

  void SetLayout(RectAxis axis) override;

  template <class V>
  void visit(V& v) {
    LayoutGroup::visit(v);
    v("spacing", spacing_);
    v("childForceExpandWidth", forceExpandWidth_);
    v("childForceExpandHeight", forceExpandHeight_);
    v("childControlWidth", controlWidth_);
    v("childControlHeight", controlHeight_);
  }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  Sizes Total(RectAxis axis) const override;

 private:
  Sizes ChildSizes(const RectTransform& child, RectAxis axis) const;
  bool Controls(RectAxis axis) const { return axis == RectAxis::Horizontal ? controlWidth_ : controlHeight_; }
  bool ForceExpands(RectAxis axis) const { return axis == RectAxis::Horizontal ? forceExpandWidth_ : forceExpandHeight_; }

  bool vertical_;
  float spacing_ = 0.0f;
  bool forceExpandWidth_ = true;
  bool forceExpandHeight_ = true;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Equal cells filled row by row from the upper left.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { Set(cellSize_, size); }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { Set(spacing_, spacing); }
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { Set(constraint_, constraint); }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count) { Set(constraintCount_, count < 1 ? 1 : count); }

  void SetLayout(RectAxis axis) override;

  template <class V>
  void visit(V& v) {
    LayoutGroup::visit(v);
    v("cellSize", cellSize_);
    v("spacing", spacing_);
    v("constraint", constraint_);
    v("constraintCount", constraintCount_);
  }

 protected:
  Sizes Total(RectAxis axis) const override;

 private:
  // Columns and rows for `count` cells in the current width.
  void Grid(int count, int& columns, int& rows) const;

  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

// Sizes its own rectangle to its minimum or preferred layout size on the chosen axes.
class ContentSizeFitter final : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode fit) { Set(horizontalFit_, fit); }
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode fit) { Set(verticalFit_, fit); }

  void SetLayout(RectAxis axis) override;

  template <class V>
  void visit(V& v) {
    v("horizontalFit", horizontalFit_);
    v("verticalFit", verticalFit_);
  }

 private:
  void Set(FitMode& field, FitMode value) {
    if (field == value) return;
    field = value;
    RectTransform::NoteChange();
  }
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

// Layout on request: the UI pass lays out whatever changed before it draws; these run it now.
namespace LayoutRebuilder {
// The next UI pass lays `rect` out again even if no layout value changed.
void MarkLayoutForRebuild(const RectTransform& rect);
// Lays out the subtree of `rect` at once (fitters and groups, widths then heights).
void ForceRebuildLayoutImmediate(RectTransform& rect);
}  // namespace LayoutRebuilder

}  // namespace engine
