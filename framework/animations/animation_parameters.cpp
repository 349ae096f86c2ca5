/*
 * Turns a stored movement step into a running MovementAnimation. The step itself holds only the
 * settings and stays unchanged, so each start makes a new animation object and the same step can
 * be played again.
 */
#include "framework/animations/animation_parameters.h"

#include "framework/animations/transform_animations.h"

namespace framework {

// Without a curve of its own the movement takes the linear one from zero to one.
TransformMovementAnimationParameters::TransformMovementAnimationParameters(engine::Transform* target,
                                                                           engine::Vector3 startValue,
                                                                           engine::Vector3 targetValue, float time,
                                                                           bool animateLocalPosition)
    : TransformMovementAnimationParameters(target, startValue, targetValue, time,
                                           engine::AnimationCurve::LinearZeroToOne(), animateLocalPosition) {}

TransformMovementAnimationParameters::TransformMovementAnimationParameters(
    engine::Transform* target, engine::Vector3 startValue, engine::Vector3 targetValue, float time,
    engine::AnimationCurve animationCurve, bool animateLocalPosition)
    : AnimationParameterBase(target, startValue, targetValue, time, std::move(animationCurve)),
      animateLocalPosition(animateLocalPosition) {}

std::shared_ptr<AnimationBase> TransformMovementAnimationParameters::StartAnimation(IUpdater& updater) {
  auto animation = std::make_shared<MovementAnimation>(target.get());
  // The target is looked up when the step begins, not when it was added to a sequence. Start and
  // target value travel together as one lerp range.
  animation->Start(time, animationCurve, LerpDataExtensions::GetLerpToData(startValue, targetValue),
                   animateLocalPosition, updater, true);
  return animation;
}

}  // namespace framework
