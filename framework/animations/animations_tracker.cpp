/*
 * Keeps a count of running animations and a list of waiting actions, which runs when a completion
 * brings the count to zero. The free functions pair each start with one end through the object's
 * own flag.
 */
#include "framework/animations/animations_tracker.h"

namespace framework {

void AnimationsTracker::OnAnimationCompleted() {
  if (activeAnimationsCount <= 0) return;
  --activeAnimationsCount;
  if (activeAnimationsCount != 0) return;
  // Copied and cleared before invoking, so an action added by one of these waits for the next time
  // the count reaches zero instead of being cleared unrun.
  const CallbackList<> pending = onAllAnimationsCompleted;
  onAllAnimationsCompleted.Clear();
  pending.Invoke();
}

void AnimationsTracker::CallActionWhenAllAnimationsCompleted(Action action) {
  if (activeAnimationsCount <= 0) {
    if (action) action();
    return;
  }
  onAllAnimationsCompleted.Add(std::move(action));
}

void AnimationsTracker::Reset() {
  activeAnimationsCount = 0;
  onAllAnimationsCompleted.Clear();
}

namespace RegisterableToAnimationsTrackerExtensions {

void RegisterAnimationToAnimationsTracker(IRegisterableToAnimationsTracker& obj) {
  if (obj.IsRegisteredToAnimationsTracker()) return;
  obj.SetIsRegisteredToAnimationsTracker(true);
  AnimationsTracker::Instance().OnAnimationStarted();
}

void UngregiserAnimationFromTracker(IRegisterableToAnimationsTracker& obj) {
  if (!obj.IsRegisteredToAnimationsTracker()) return;
  obj.SetIsRegisteredToAnimationsTracker(false);
  AnimationsTracker::Instance().OnAnimationCompleted();
}

}  // namespace RegisterableToAnimationsTrackerExtensions

}  // namespace framework
