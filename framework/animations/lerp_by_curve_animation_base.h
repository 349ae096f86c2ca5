#pragma once
// A lerp animation whose progress is reshaped by an easing curve (evaluated at the unclamped
// progress, so the curve's own end behaviour applies past its last key).
#include "engine/curve/animation_curve.h"
#include "framework/animations/lerp_animation_base.h"

namespace framework {

template <class TTarget, class TValue>
class LerpByCurveAnimationBase : public LerpAnimationBase<TTarget, TValue> {
  using Base = LerpAnimationBase<TTarget, TValue>;

 public:
  using Base::Base;
  using Base::Start;

  float AnimationProgress() const override { return animationCurve.Evaluate(Base::AnimationProgress()); }

  // Along a straight curve from (0, 0) to (1, 1).
  void Start(float time, LerpableDataPtr<TValue> lerpData, IUpdater& updater, bool registerToTracker) override {
    Start(time, engine::AnimationCurve::LinearZeroToOne(), std::move(lerpData), updater, registerToTracker);
  }
  void Start(float time, engine::AnimationCurve curve, LerpableDataPtr<TValue> lerpData, IUpdater& updater,
             bool registerToTracker) {
    animationCurve = std::move(curve);
    Base::Start(time, std::move(lerpData), updater, registerToTracker);
  }

 protected:
  engine::AnimationCurve animationCurve;
};

// The common form: the start value and every step go through one write into the target.
template <class TTarget, class TValue>
class CurveValueAnimation : public LerpByCurveAnimationBase<TTarget, TValue> {
  using Base = LerpByCurveAnimationBase<TTarget, TValue>;

 public:
  using Base::Base;

 protected:
  virtual void WriteValue(const TValue& value) = 0;
  void AssignStartValue(const TValue& startValue) override { WriteValue(startValue); }
  void AnimateValue(float animationProgress) override { WriteValue(this->ValueAt(animationProgress)); }
};

}  // namespace framework
