#pragma once
// Counts the running animations that asked to be counted, so the race flow can wait until the
// camera has finished moving. The counting is exact on purpose: level completion waits on it.
#include "framework/pools/singletone.h"
#include "framework/utils/callback_list.h"

namespace framework {

class AnimationsTracker : public Singletone<AnimationsTracker> {
 public:
  using Action = Callback<void()>;

  void OnAnimationStarted() { ++activeAnimationsCount; }
  // Never below 0. Reaching 0 takes the pending actions, empties the list, then runs them.
  void OnAnimationCompleted();
  // At once when nothing counted runs; else when the count next reaches 0 (twice if added twice).
  void CallActionWhenAllAnimationsCompleted(Action action);
  bool IsAnyAnimationPlaying() const { return activeAnimationsCount > 0; }
  int ActiveAnimationsCount() const { return activeAnimationsCount; }
  // Count 0; the pending actions are dropped without running.
  void Reset();

 private:
  friend class Singletone<AnimationsTracker>;
  AnimationsTracker() = default;

  int activeAnimationsCount = 0;
  CallbackList<> onAllAnimationsCompleted;
};

class IRegisterableToAnimationsTracker {
 public:
  virtual ~IRegisterableToAnimationsTracker() = default;
  virtual bool IsRegisteredToAnimationsTracker() const = 0;
  virtual void SetIsRegisteredToAnimationsTracker(bool registered) = 0;
};

// The flag makes each object count at most once.
namespace RegisterableToAnimationsTrackerExtensions {
void RegisterAnimationToAnimationsTracker(IRegisterableToAnimationsTracker& obj);
void UngregiserAnimationFromTracker(IRegisterableToAnimationsTracker& obj);
}  // namespace RegisterableToAnimationsTrackerExtensions

}  // namespace framework
