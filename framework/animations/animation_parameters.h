#pragma once
// Steps of an AnimationSequence: what to animate, from where to where, and for how long.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/curve/animation_curve.h"
#include "framework/animations/animation_base.h"
#include "framework/update/updatable.h"

namespace framework {

class AnimationParametersBase {
 public:
  virtual ~AnimationParametersBase() = default;
  // Makes and starts this step's animation on `updater`; the layer keeps it alive while it runs.
  virtual std::shared_ptr<AnimationBase> StartAnimation(IUpdater& updater) = 0;
};

template <class TTarget, class TValue>
class AnimationParameterBase : public AnimationParametersBase {
 public:
  AnimationParameterBase(TTarget* target, TValue startValue, TValue targetValue, float time,
                         engine::AnimationCurve animationCurve)
      : target(target),
        startValue(startValue),
        targetValue(targetValue),
        time(time),
        animationCurve(std::move(animationCurve)) {}

 protected:
  engine::Ref<TTarget> target;
  TValue startValue;
  TValue targetValue;
  float time;
  engine::AnimationCurve animationCurve;
};

// Moves a transform; counted by the AnimationsTracker.
class TransformMovementAnimationParameters : public AnimationParameterBase<engine::Transform, engine::Vector3> {
 public:
  TransformMovementAnimationParameters(engine::Transform* target, engine::Vector3 startValue,
                                       engine::Vector3 targetValue, float time, bool animateLocalPosition);
  TransformMovementAnimationParameters(engine::Transform* target, engine::Vector3 startValue,
                                       engine::Vector3 targetValue, float time, engine::AnimationCurve animationCurve,
                                       bool animateLocalPosition);

  std::shared_ptr<AnimationBase> StartAnimation(IUpdater& updater) override;

 private:
  bool animateLocalPosition;
};

}  // namespace framework
