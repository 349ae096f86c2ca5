/*
 * Passes control between nested routines and their waits, keeping runner->current on the coroutine
 * to resume next.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"
#include "engine/core/routine_runner.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  RoutineRunner* runner = promise.runner;
  // After an error the parent is not resumed: unhandled_exception has already stored it, so the
  // whole chain ends here as finished.
  if (promise.parent && runner != nullptr && !runner->error) {
    runner->current = promise.parent;
    return promise.parent;
  }
  if (runner != nullptr) runner->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  if (runner != nullptr) runner->error = std::current_exception();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
  RoutineRunner* runner = parent.promise().runner;
  child.promise().runner = runner;
  child.promise().parent = parent;
  // A wait inside the child must find the shared runner, so it is set before control transfers.
  runner->current = child;
  return child;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle handle) {
  RoutineRunner* runner = handle.promise().runner;
  runner->current = handle;
  runner->wait = std::move(request);
  runner->wait.frame = Time::frameCount();
  // Turns the duration into a deadline: Seconds(0.5f) at time 10 waits until 10.5.
  if (runner->wait.kind == WaitKind::Seconds) runner->wait.until += Time::time();
  if (runner->wait.kind == WaitKind::SecondsRealtime) runner->wait.until += Time::unscaledTime();
}
}  // namespace detail


}  // namespace engine
