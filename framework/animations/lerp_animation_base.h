#pragma once
// An animation that writes a value source's value for its timer's progress into a target on each
// tick of its layer. Reusable: Start on a running animation restarts it (the Completed handlers of
// the interrupted run stay for the new run's end).
#include <memory>

#include "engine/core/object.h"
#include "framework/animations/animation_base.h"
#include "framework/animations/animations_tracker.h"
#include "framework/animations/lerp_data.h"
#include "framework/animations/updater_membership.h"
#include "framework/timers/base_timer.h"
#include "framework/update/updatable.h"

namespace framework {

template <class TTarget, class TValue>
class LerpAnimationBase : public AnimationBase, public IUpdatable {
 public:
  explicit LerpAnimationBase(TTarget* target) : target(target) {}

  void UpdateObject(float deltaTime) override {
    // A target that went with its object ends the run like Stop: no Completed, but the tracker
    // is told, so whoever waits for every animation is not left waiting.
    if (!target) {
      Stop();
      return;
    }
    timer.Update(deltaTime);
    AnimateValue(AnimationProgress());
    if (timer.IsActive()) return;
    OnCompleted();
    // Read after the handlers: a handler may have restarted this animation.
    if (registerToTracker) AnimationsTracker::Instance().OnAnimationCompleted();
  }

  // Elapsed over duration, not clamped. A run of no length is complete from the start, so it reads
  // 1 rather than 0/0.
  virtual float AnimationProgress() const { return timer.GetTime() > 0.0f ? timer.Progress() : 1.0f; }

  bool CanBeRemovedFromUpdate() const override { return !timer.IsActive(); }

  virtual void Start(float time, LerpableDataPtr<TValue> data, IUpdater& updater, bool countByTracker) {
    lerpableData = std::move(data);
    registerToTracker = countByTracker;
    timer.Start(time);
    if (registerToTracker) AnimationsTracker::Instance().OnAnimationStarted();
    AssignStartValue(lerpableData->Lerp(0.0f));
    membership.Join(updater, SharedSelf());
  }

  void Stop() override {
    if (!timer.IsActive()) return;
    if (registerToTracker) AnimationsTracker::Instance().OnAnimationCompleted();
    ClearCompletedEvent();
    timer.Stop();
  }

  void SetTarget(TTarget* newTarget) { target = newTarget; }
  bool IsActive() const { return timer.IsActive(); }

 protected:
  virtual void AssignStartValue(const TValue& startValue) = 0;
  virtual void AnimateValue(float animationProgress) = 0;

  // The target of the current run; throws engine::NullReferenceError once destroyed.
  TTarget& Target() const { return target.Checked(); }
  TValue ValueAt(float progress) const { return lerpableData->Lerp(progress); }

  engine::Ref<TTarget> target;
  BaseTimer timer;
  LerpableDataPtr<TValue> lerpableData;
  bool registerToTracker = false;

 private:
  std::shared_ptr<IUpdatable> SharedSelf() {
    std::shared_ptr<AnimationBase> self = weak_from_this().lock();
    return self ? std::shared_ptr<IUpdatable>(self, static_cast<IUpdatable*>(this)) : nullptr;
  }

  UpdaterMembership membership{*this};
};

}  // namespace framework
