/*
 * Loads the shrink parameters on creation, waits out any delay on the update layer, then starts
 * one tween per part. The tweens run on their own from there; disabling this component only stops
 * the wait, while destroying it kills them.
 */
#include "game/race/obstacles/obstacle_parts_down_scale_animation_starter.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resource_store.h"
#include "game/race/obstacles/cosmetic_random.h"
#include "framework/update/update_layer_extensions.h"

namespace game {

void ObstaclePartsDownScaleAnimationStarter::OnCreate() {
  if (!animationParameters.empty())
    parameters_ = engine::ResourceStore::Current().LoadData<ObstaclePartsDownScaleAnimationParameters>(animationParameters);
  // With no parameters the component never joins the layer, so UpdateObject can use parameters_
  // unchecked.
  if (parameters_ == nullptr) {
    engine::Log::Error("[ObstaclePartsDownScaleAnimationStarter] AnimationParameters is not set!");
    return;
  }
  if (parameters_->animationStartDelay > 0.0f)
    framework::AddToUpdate(*this, framework::EUpdateLayer::Animations);
  else
    StartAnimation();
}

void ObstaclePartsDownScaleAnimationStarter::UpdateObject(float deltaTime) {
  delayTimer_ += deltaTime;
  if (delayTimer_ < parameters_->animationStartDelay) return;
  // Leaving the layer first makes the delay fire once; otherwise every later update would start
  // the tweens again.
  framework::RemoveFromUpdate(*this, framework::EUpdateLayer::Animations);
  StartAnimation();
}

void ObstaclePartsDownScaleAnimationStarter::OnDisable() {
  if (IsRegistered()) framework::RemoveFromUpdate(*this, framework::EUpdateLayer::Animations);
}

void ObstaclePartsDownScaleAnimationStarter::OnDestroy() {
  for (engine::Tween& tween : tweens_) tween.Kill();
}

void ObstaclePartsDownScaleAnimationStarter::StartAnimation() {
  tweens_.clear();
  for (const auto& partRef : obstacleParts) {
    engine::Transform* part = partRef.get();
    if (part == nullptr) continue;
    const engine::Vector3 startScale = part->localScale();
    // Copied into the callback, like the start scale, so a running tween reads nothing from this
    // component.
    const engine::AnimationCurve curve = parameters_->downScaleAnimationCurve;
    const float duration = CosmeticRandom::Range(parameters_->downScaleAnimationTimeRange);
    engine::Ref<engine::Transform> target = part;
    tweens_.push_back(
        engine::Tweens::To([] { return 0.0f; },
                           [target, startScale, curve](float progress) {
                             // The part may be destroyed before its tween ends, so it is looked up
                             // on every step. The unclamped blend lets the curve overshoot: from
                             // scale 2, a curve value of 0.5 gives 1.0005 and -0.1 gives 2.1999, a
                             // swell before the shrink.
                             if (engine::Transform* t = target.get())
                               t->SetLocalScale(engine::Vector3::LerpUnclamped(
                                   startScale, engine::Vector3::one * kEndScale, curve.Evaluate(progress)));
                           },
                           1.0f, duration)
            .SetEase(engine::Ease::Linear)
            .SetTarget(*part)
            .OnComplete([target] {
              // The end scale is small but not zero, so the part is switched off to vanish fully.
              if (engine::Transform* t = target.get()) t->gameObject().SetActive(false);
            }));
  }
}

}  // namespace game
