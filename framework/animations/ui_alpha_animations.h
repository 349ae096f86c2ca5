/*
 * Writes an animated alpha to a UI element: a canvas group takes it directly, while a graphic
 * needs its whole colour written back.
 */
#pragma once
// UI fades: a canvas group's alpha, or one graphic's colour alpha.
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "framework/animations/lerp_by_curve_animation_base.h"

namespace framework {

class CanvasGroupAlphaAnimation : public CurveValueAnimation<engine::CanvasGroup, float> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const float& alpha) override { Target().SetAlpha(alpha); }
};

class UIGraphicAlphaAnimation : public CurveValueAnimation<engine::Graphic, float> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const float& alpha) override {
    // The current colour is read on each write, so red, green and blue changed by other code
    // during the fade are kept.
    engine::Color color = Target().color();
    color.a = alpha;
    Target().SetColor(color);
  }
};

}  // namespace framework
