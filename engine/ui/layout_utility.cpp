/*
 * Reduces the layout values of all enabled components on an object to one number per axis and
 * kind. Element reads a single component, Combined picks the winner among them, and the public
 * functions wrap these two. Nothing is stored, so each query computes afresh, and one that meets a
 * layout group recurses into that group's children.
 */
#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_label.h"

namespace engine::LayoutUtility {
namespace {

enum class Value { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, RectAxis axis, Value value) {
  const bool h = axis == RectAxis::Horizontal;
  switch (value) {
    case Value::Min: return h ? e.minWidth() : e.minHeight();
    case Value::Preferred: return h ? e.preferredWidth() : e.preferredHeight();
    case Value::Flexible: return h ? e.flexibleWidth() : e.flexibleHeight();
  }
  return 0.0f;
}

// One component's value and priority; false when it is no layout element. A text label sizes by
// its preferred width and height alone (priority 0, like an image).
bool Element(const Component& component, RectAxis axis, Value value, float& v, int& priority) {
  if (const auto* element = dynamic_cast<const ILayoutElement*>(&component)) {
    v = Read(*element, axis, value);
    priority = element->layoutPriority();
    return true;
  }
  if (const auto* label = dynamic_cast<const TextLabel*>(&component)) {
    // Flexible is -1 and not 0, so Combined passes over the label instead of counting it as a
    // value.
    v = value == Value::Min ? 0.0f : value == Value::Flexible ? -1.0f
        : axis == RectAxis::Horizontal ? label->preferredWidth() : label->preferredHeight();
    priority = 0;
    return true;
  }
  return false;
}

// A LayoutElement (priority 1) asking for 100 beats an image (priority 0) of 64, and would even
// with 0; left at -1 it is skipped and 64 stands. Equal priorities take the larger value, so
// component order does not matter.
float Combined(const RectTransform& rect, RectAxis axis, Value value) {
  float result = 0.0f;
  int best = -1000000;
  for (const auto& component : rect.gameObject().components()) {
    float v = 0.0f;
    int priority = 0;
    if (!component->enabled() || !Element(*component, axis, value, v, priority) || v < 0.0f) continue;
    if (priority > best) {
      best = priority;
      result = v;
    } else if (priority == best && v > result) {
      result = v;
    }
  }
  return result;
}

}  // namespace

float GetMinSize(const RectTransform& rect, RectAxis axis) { return Combined(rect, axis, Value::Min); }

// Minimum and preferred may come from different components, so a minimum of 120 lifts a preferred
// 80 to 120.
float GetPreferredSize(const RectTransform& rect, RectAxis axis) {
  return Mathf::Max(Combined(rect, axis, Value::Min), Combined(rect, axis, Value::Preferred));
}

float GetFlexibleSize(const RectTransform& rect, RectAxis axis) { return Combined(rect, axis, Value::Flexible); }

// Unlike Combined, this ignores whether the component is enabled and passes negative values
// through, so an unset LayoutElement yields -1. On false `size` is untouched.
bool NaturalSize(const Component& component, Vector2& size) {
  float w = 0.0f, h = 0.0f;
  int priority = 0;
  if (!Element(component, RectAxis::Horizontal, Value::Preferred, w, priority)) return false;
  Element(component, RectAxis::Vertical, Value::Preferred, h, priority);
  size = {w, h};
  return true;
}

// A disabled LayoutElement does not take its object out of the layout.
bool IgnoresLayout(const RectTransform& rect) {
  const auto* element = rect.GetComponent<LayoutElement>();
  return element != nullptr && element->enabled() && element->ignoreLayout();
}

}  // namespace engine::LayoutUtility
