#pragma once
// The completion event of an animation: anyone subscribes, only the animation raises it, and a
// raise runs the handlers once and then forgets them all (handlers are per run).
#include "framework/utils/callback_list.h"

namespace framework {

class CompletedEvent {
 public:
  using Handler = Callback<void()>;

  Handler Subscribe(Handler handler) {
    handlers.Add(handler);
    return handler;
  }
  void Unsubscribe(const Handler& handler) { handlers.Remove(handler); }
  size_t subscriberCount() const { return handlers.size(); }

  // Runs the handlers as they were when the raise began, then empties the list.
  void RaiseOnce() {
    if (handlers.empty()) return;
    const CallbackList<> running = handlers;
    running.Invoke();
    handlers.Clear();
  }
  void Clear() { handlers.Clear(); }

 private:
  CallbackList<> handlers;
};

}  // namespace framework
