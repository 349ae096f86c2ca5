/*
 * Stores a clamped value, announces changes and draws it on the fill in the way fillType selects.
 * The edge queries compute positions from the fill's rectangle and change nothing.
 */
#include "framework/ui/progress_bar_widget.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace framework {

void ProgressBarWidget::SetNormalizedValue(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (value != m_NormalizedValue) {
    m_NormalizedValue = value;
    // Handlers run before the redraw: they read the new value while the fill still shows the old
    // one.
    ValueChanged.Invoke(value);
  }
  // Redrawn even for an equal value, since SetFill swaps the image without drawing it.
  RefreshView();
}

void ProgressBarWidget::RefreshView() {
  engine::Image* image = progressBarFill.get();
  if (image == nullptr) return;
  engine::Transform& fill = image->transform();
  engine::Vector3 scale = fill.localScale();
  switch (fillType) {
    case FillType::TransformHorizontalScale:
      scale.x = m_NormalizedValue;
      fill.SetLocalScale(scale);
      break;
    case FillType::TransformVerticalScale:
      scale.y = m_NormalizedValue;
      fill.SetLocalScale(scale);
      break;
    case FillType::ImageFill:
      image->SetFillAmount(m_NormalizedValue);
      break;
  }
}

float ProgressBarWidget::EdgePosition(int axis, float value) const {
  const engine::RectTransform* rect = progressBarFill ? progressBarFill->rectTransform() : nullptr;
  if (rect == nullptr) return 0.0f;
  const engine::Rect r = rect->rect();
  const float size = axis == 0 ? r.width : r.height;
  const float pivot = axis == 0 ? rect->pivot().x : rect->pivot().y;
  const float position = axis == 0 ? rect->anchoredPosition().x : rect->anchoredPosition().y;
  // Low edge plus the value's share of the size: position 10, size 200, pivot 0.5 and value 0.25
  // give 10 - 100 + 50 = -40.
  return position - size * pivot + size * value;
}

float ProgressBarWidget::GetProgressBarFillEdgeXPositionByNormalizedValue(float value) const { return EdgePosition(0, value); }
float ProgressBarWidget::GetProgressBarFillEdgeYPositionByNormalizedValue(float value) const { return EdgePosition(1, value); }

}  // namespace framework
