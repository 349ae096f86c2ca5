#pragma once
// How a fade maps its progress (0..1) to a volume factor.
#include "engine/curve/animation_curve.h"
#include "framework/values/float_range.h"

namespace framework {

class FadeParamsBase {
 public:
  engine::AnimationCurve fadeCurve;

  FadeParamsBase() = default;
  explicit FadeParamsBase(engine::AnimationCurve curve) : fadeCurve(std::move(curve)) {}
  virtual ~FadeParamsBase() = default;

  virtual float Evaluate(float progress) const { return fadeCurve.Evaluate(progress); }

  template <class V>
  void visit(V& v) {
    v("fadeCurve", fadeCurve);
  }
};

// The curve's value picks a point of a range (clamped to its ends).
class FadeParamsWithLerp final : public FadeParamsBase {
 public:
  FloatRange valueRange;

  FadeParamsWithLerp() = default;
  FadeParamsWithLerp(engine::AnimationCurve curve, FloatRange range) : FadeParamsBase(std::move(curve)), valueRange(range) {}

  float Evaluate(float progress) const override { return valueRange.Lerp(fadeCurve.Evaluate(progress)); }
  void ChangeRange(float min, float max) {
    valueRange.min = min;
    valueRange.max = max;
  }

  template <class V>
  void visit(V& v) {
    FadeParamsBase::visit(v);
    v("valueRange", valueRange);
  }
};

}  // namespace framework
