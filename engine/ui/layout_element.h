#pragma once
// What layout groups and size fitters ask of a child: minimum, preferred and flexible sizes per
// axis. Graphics that know their natural size (images, text labels) implement ILayoutElement;
// LayoutElement overrides any of the values on its object (a value below 0 leaves it alone).
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return 0.0f; }
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const { return -1.0f; }
  virtual float minHeight() const { return 0.0f; }
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const { return -1.0f; }
  // The higher one wins where several elements on one object give a value.
  virtual int layoutPriority() const { return 0; }
};

// Components the layout pass runs on each axis in turn (horizontal, then vertical), top-down:
// first those that size their own rectangle, then those that place their children. A controller
// whose settings change calls LayoutRebuilder::MarkLayoutForRebuild (or RectTransform::NoteChange).
class ILayoutSelfController {
 public:
  virtual ~ILayoutSelfController() = default;
  virtual void SetLayout(RectAxis axis) = 0;
};
class ILayoutGroupController {
 public:
  virtual ~ILayoutGroupController() = default;
  virtual void SetLayout(RectAxis axis) = 0;
};

class LayoutElement final : public Component, public ILayoutElement {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { Set(ignoreLayout_, ignore); }
  float minWidth() const override { return minWidth_; }
  void SetMinWidth(float v) { Set(minWidth_, v); }
  float preferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
  float minHeight() const override { return minHeight_; }
  void SetMinHeight(float v) { Set(minHeight_, v); }
  float preferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
  int layoutPriority() const override { return 1; }

  template <class V>
  void visit(V& v) {
    v("ignoreLayout", ignoreLayout_);
    v("minWidth", minWidth_);
    v("minHeight", minHeight_);
    v("preferredWidth", preferredWidth_);
    v("preferredHeight", preferredHeight_);
    v("flexibleWidth", flexibleWidth_);
    v("flexibleHeight", flexibleHeight_);
  }

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    RectTransform::NoteChange();
  }
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f, minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
};

// The combined values of every enabled element (and text label) on a rectangle's object (the highest priority
// that gives a value of 0 or more wins; none: 0 for min and preferred, 0 for flexible). The
// preferred size is at least the minimum.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, RectAxis axis);
float GetPreferredSize(const RectTransform& rect, RectAxis axis);
float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
// The preferred size of a component that is a layout element (text labels included); false for others.
bool NaturalSize(const Component& component, Vector2& size);
// True when a LayoutElement on the object says to leave it out of its parent's layout.
bool IgnoresLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
