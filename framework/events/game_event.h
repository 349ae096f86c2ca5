#pragma once
// One kind of happening with its ordered handlers, called synchronously in subscription order.
//   event.Subscribe({this, &Hud::OnCrash});  ...  event.Unsubscribe({this, &Hud::OnCrash});
//   auto handler = event.Subscribe([](int lap) { ... });  ...  event.Unsubscribe(handler);
// A raise walks the handlers as they were when it began: a handler added during it first runs on the
// next raise, one removed during it still gets its turn. Nothing is caught: a throwing handler ends
// the raise and the exception reaches the raiser. Arguments are passed by value to every handler.
#include "framework/utils/callback_list.h"

namespace framework {

template <typename... Args>
class GameEvent {
 public:
  using Handler = Callback<void(Args...)>;

  // Appends the handler and returns it (the key to unsubscribe a lambda). Null changes nothing.
  Handler Subscribe(Handler handler) {
    handlers_.Add(handler);
    return handler;
  }
  // Removes the last subscription equal to `handler` (same target and member, or the same lambda).
  void Unsubscribe(const Handler& handler) { handlers_.Remove(handler); }
  void Invoke(Args... parameters) const { handlers_.Invoke(parameters...); }

  size_t subscriberCount() const { return handlers_.size(); }

 private:
  CallbackList<Args...> handlers_;
};

}  // namespace framework
