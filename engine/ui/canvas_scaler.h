#pragma once
// Sets its canvas's scale factor each UI pass. ConstantPixelSize: the factor as given.
// ScaleWithScreenSize: the screen is compared with the reference resolution (by default the
// game's 1080 x 1920 portrait) and the factor blends, in log space, between fitting the width
// (match 0) and fitting the height (match 1).
#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
 public:
  static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

  ScaleMode uiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  // 0: fit the width, 1: fit the height; clamped to 0..1.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  // The scale factor for a screen of that size; calls BeforeScaleWithScreenSize first in that mode.
  float UpdateScale(Vector2 screenSize);

  template <class V>
  void visit(V& v) {
    v("uiScaleMode", scaleMode_);
    v("referenceResolution", referenceResolution_);
    v("matchWidthOrHeight", match_);
    v("scaleFactor", scaleFactor_);
  }

 protected:
  // Runs on each scale update in ScaleWithScreenSize mode before the factor is worked out, so a
  // derived scaler can adjust the match to the screen.
  virtual void BeforeScaleWithScreenSize(Vector2 screenSize) { (void)screenSize; }

 private:
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_ = kReferenceResolution;
  float match_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
