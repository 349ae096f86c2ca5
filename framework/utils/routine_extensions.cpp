/*
 * Runs a callback after a delay, or waits by adding up frame times, as coroutines that the engine
 * resumes.
 */
#include "framework/utils/routine_extensions.h"

#include "engine/core/time.h"

namespace framework {
namespace {

// The parameters are taken by value because the routine outlives the call that made it.
engine::Routine DelayedCall(float delay, Callback<void()> callback, bool unscaledTime) {
  if (unscaledTime)
    co_await engine::Wait::SecondsRealtime(delay);
  else
    co_await engine::Wait::Seconds(delay);
  if (callback) callback();
}

}  // namespace

engine::RoutineHandle CallDelayedWithRoutine(engine::Component& component, float delay, Callback<void()> callback,
                                             bool unscaledTime) {
  return component.StartRoutine(DelayedCall(delay, std::move(callback), unscaledTime));
}

engine::Routine WaitRoutine(float waitTime) {
  float timer = 0.0f;
  // With waitTime 0.05 and frames of 0.02 it resumes three times and ends at 0.06.
  while (timer < waitTime) {
    co_await engine::Wait::NextFrame();
    timer += engine::Time::deltaTime();
  }
}

}  // namespace framework
