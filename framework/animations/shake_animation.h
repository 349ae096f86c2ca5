#pragma once
// Shakes a transform around its local position along chosen axes: each offset swings to the other
// side, scaled by a power curve over the shake's time, until the shake ends or is stopped.
// It leaves its layer through Stop (which the end of the shake calls), or quietly once its target
// has been destroyed.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/curve/animation_curve.h"
#include "framework/animations/completed_event.h"
#include "framework/animations/updater_membership.h"
#include "framework/timers/base_timer.h"
#include "framework/values/float_range.h"

namespace framework {

class ShakeAnimation : public IUpdatable {
 public:
  ShakeAnimation() = default;
  ShakeAnimation(const ShakeAnimation&) = delete;
  ShakeAnimation& operator=(const ShakeAnimation&) = delete;

  CompletedEvent Completed;

  void Start(engine::Transform* target, engine::Vector3 shakeAxis, const FloatRange& offsetRange, float offsetAnimTime,
             float shakeTime, engine::AnimationCurve shakePowerOverTimeCurve, IUpdater& updater);
  // Puts the target back where the shake began; no Completed handler runs.
  void Stop();
  float ShakePower() const { return shakePowerOverTimeCurve.Evaluate(shakeTimer.Progress()); }
  bool IsActive() const { return shakeTimer.IsActive() && target; }

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

 private:
  void ChooseNewOffset();
  float NextOffset(bool& lastOffsetPositive);

  engine::Ref<engine::Transform> target;
  engine::Vector3 shakeAxis;
  FloatRange offsetRange;
  float offsetAnimTime = 0.0f;
  float offsetAnimTimer = 0.0f;
  BaseTimer shakeTimer;
  engine::AnimationCurve shakePowerOverTimeCurve;
  engine::Vector3 initialPosition;
  engine::Vector3 offsetStartPosition;
  engine::Vector3 offsetTargetPosition;
  bool lastXOffsetPositive = false;
  bool lastYOffsetPositive = false;
  bool lastZOffsetPositive = false;
  IUpdater* updater = nullptr;
  UpdaterMembership membership{*this};
};

}  // namespace framework
