#pragma once
// Base of every value animation: a stop and a completion event raised once per run.
// Animations are plain objects owned by their caller. One owned by a shared_ptr is kept alive by
// its layer while it runs, so the owner may drop it from a Completed handler.
#include <memory>

#include "framework/animations/completed_event.h"

namespace framework {

class AnimationBase : public std::enable_shared_from_this<AnimationBase> {
 public:
  virtual ~AnimationBase() = default;

  CompletedEvent Completed;

  virtual void Stop() = 0;
  // Runs the Completed handlers of this run, then forgets them.
  virtual void OnCompleted() { Completed.RaiseOnce(); }
  void ClearCompletedEvent() { Completed.Clear(); }
};

}  // namespace framework
