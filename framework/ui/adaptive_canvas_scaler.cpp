/*
 * Interpolates the canvas match value between two configured aspect points.
 */
#include "framework/ui/adaptive_canvas_scaler.h"

#include <algorithm>

#include "engine/math/scalar.h"

namespace framework {

float AdaptiveCanvasScaler::MatchFor(engine::Vector2 screenSize) const {
  const float longer = std::max(screenSize.x, screenSize.y), shorter = std::min(screenSize.x, screenSize.y);
  // A screen without a size counts as square, which avoids a division by zero.
  const float aspect = shorter > 0.0f ? longer / shorter : 1.0f;
  const auto& a = a_WidthHeightMatchValueByAspectData;
  const auto& b = b_WidthHeightMatchValueByAspectData;
  // With a at aspect 1.5 and match 1, and b at aspect 2 and match 0, an aspect of 1.75 gives t 0.5
  // and a match of 0.5.
  const float t = engine::Mathf::InverseLerp(a.aspect, b.aspect, aspect);
  return engine::Mathf::Lerp(a.matchWidthOrHeight, b.matchWidthOrHeight, t);
}

}  // namespace framework
