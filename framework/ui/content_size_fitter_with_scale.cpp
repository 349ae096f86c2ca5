/*
 * Sizes its own rect, on each axis that is not unconstrained, to the largest of the tracked rects.
 * SetDirty queues a layout rebuild, and SetLayout does the sizing for one axis. The own rect
 * transform is looked up on first need and cached.
 */
#include "framework/ui/content_size_fitter_with_scale.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_group.h"

namespace framework {

engine::RectTransform* ContentSizeFitterWithScale::rectTransform() {
  if (rect == nullptr) rect = GetComponent<engine::RectTransform>();
  return rect;
}

void ContentSizeFitterWithScale::SetDirty() {
  if (!isActiveAndEnabled()) return;
  if (engine::RectTransform* own = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(*own);
}

void ContentSizeFitterWithScale::SetLayout(engine::RectAxis axis) {
  const bool horizontal = axis == engine::RectAxis::Horizontal;
  if ((horizontal ? m_HorizontalFit : m_VerticalFit) == FitMode::Unconstrained) return;
  engine::RectTransform* own = rectTransform();
  if (own == nullptr) return;
  float size = 0.0f;
  for (const auto& tracked : trackedRectTransforms) {
    const engine::RectTransform* other = tracked.get();
    if (other == nullptr || !other->gameObject().activeSelf()) continue;
    const engine::Rect r = other->rect();
    const engine::Vector3& scale = other->transform().localScale();
    // A width of 200 at a local scale of 0.5 counts as 100; sizes are compared, not summed.
    size = std::max(size, horizontal ? r.width * scale.x : r.height * scale.y);
  }
  // With nothing to measure, the current size stays instead of collapsing to zero.
  if (size > 0.0f) own->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace framework
