#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/ui/layout_element.h"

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

float Combined(const RectTransform& rect, RectAxis axis, Value value) {
  float result = 0.0f;
  int priority = -1000000;
  for (const auto& component : rect.gameObject().components()) {
    const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
    if (element == nullptr || !component->enabled()) continue;
    const float v = Read(*element, axis, value);
    if (v < 0.0f) continue;
    if (element->layoutPriority() > priority) {
      priority = element->layoutPriority();
      result = v;
    } else if (element->layoutPriority() == priority && v > result) {
      result = v;
    }
  }
  return result;
}

}  // namespace

float GetMinSize(const RectTransform& rect, RectAxis axis) { return Combined(rect, axis, Value::Min); }

float GetPreferredSize(const RectTransform& rect, RectAxis axis) {
  return Mathf::Max(Combined(rect, axis, Value::Min), Combined(rect, axis, Value::Preferred));
}

float GetFlexibleSize(const RectTransform& rect, RectAxis axis) { return Combined(rect, axis, Value::Flexible); }

bool IgnoresLayout(const RectTransform& rect) {
  const auto* element = rect.GetComponent<LayoutElement>();
  return element != nullptr && element->enabled() && element->ignoreLayout();
}

}  // namespace engine::LayoutUtility
