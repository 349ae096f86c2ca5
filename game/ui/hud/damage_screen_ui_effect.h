#pragma once
// The red flash over the screen when the player's car hits an obstacle: the overlay's colour runs
// from startColor to endColor along the curve over animationTime on the Animations layer. A hit in
// the first minAnimationTimeBeforeRestart seconds of a flash leaves it running; a later one
// restarts it. Other cars' hits never flash.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "framework/update/updatable.h"

namespace game {

class CarActor;
struct CarCrashData;

class DamageScreenUIEffect : public engine::Component, public framework::IUpdatable {
 public:
  bool CanBeRemovedFromUpdate() const override { return false; }
  // An animationTime of 0 or less ends the flash at its curve's end value on the first tick.
  void UpdateObject(float deltaTime) override;

  bool IsPlaying() const { return isPlaying; }
  float AnimationTimer() const { return animationTimer; }

  template <class V>
  void visit(V& v) {
    v("damageScreenOverlay", damageScreenOverlay);
    v("startColor", startColor);
    v("endColor", endColor);
    v("animationCurve", animationCurve);
    v("animationTime", animationTime);
    v("minAnimationTimeBeforeRestart", minAnimationTimeBeforeRestart);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCarCollidedWithObstacle(CarActor* car, const CarCrashData& data);
  void Stop();

  engine::Ref<engine::Image> damageScreenOverlay;
  engine::Color startColor{1.0f, 0.0f, 0.0f, 0.45f};
  engine::Color endColor{1.0f, 0.0f, 0.0f, 0.0f};
  engine::AnimationCurve animationCurve = engine::AnimationCurve::LinearZeroToOne();
  float animationTime = 0.5f;
  float minAnimationTimeBeforeRestart = 0.2f;
  float animationTimer = 0.0f;
  bool isPlaying = false;
};

}  // namespace game
