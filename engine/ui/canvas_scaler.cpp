/*
 * Turns a screen size into a canvas scale factor, answering 1 when a size or the fixed factor is
 * not positive.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }

float CanvasScaler::UpdateScale(Vector2 screenSize) {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  BeforeScaleWithScreenSize(screenSize);
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f)
    return 1.0f;
  const float widthLog = std::log2(screenSize.x / referenceResolution_.x);
  const float heightLog = std::log2(screenSize.y / referenceResolution_.y);
  // Reference 1080 x 1920, screen 2160 x 1920: the logs are 1 and 0, so match 0.5 gives 2^0.5,
  // about 1.41.
  return std::exp2(Mathf::Lerp(widthLog, heightLog, match_));
}

}  // namespace engine
