#pragma once
// A curve-shaped run of a progress bar's normalized value (a run of no length writes the end).
#include "framework/animations/lerp_by_curve_animation_base.h"
#include "framework/ui/progress_bar_widget.h"

namespace game {

class ProgressBarWidgetAnimation : public framework::CurveValueAnimation<framework::ProgressBarWidget, float> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const float& value) override { Target().SetNormalizedValue(value); }
};

}  // namespace game
