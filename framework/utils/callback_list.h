#pragma once
// An ordered multicast of callbacks. The list is immutable once made: changing it makes a new one,
// so a call in progress walks the list as it was when the call began. Holding one callback costs no
// allocation; copying the list never allocates.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/utils/callback.h"

namespace framework {

template <typename... Args>
class CallbackList {
 public:
  using Handler = Callback<void(Args...)>;

  CallbackList() = default;
  // A single handler (member binding, lambda or null) is a list of one.
  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, CallbackList> && std::is_constructible_v<Handler, F>)
  CallbackList(F&& handler) : first_(std::forward<F>(handler)) {}  // NOLINT: converts like a delegate
  template <typename T, typename Member>
  CallbackList(T* target, Member member) : first_(target, member) {}

  bool empty() const { return !first_; }
  size_t size() const { return empty() ? 0 : 1 + (rest_ ? rest_->size() : 0); }

  // Appends; a null handler changes nothing. The same handler twice is called twice.
  void Add(Handler handler) {
    if (!handler) return;
    if (!first_) {
      first_ = std::move(handler);
      return;
    }
    auto rest = rest_ ? std::make_shared<std::vector<Handler>>(*rest_) : std::make_shared<std::vector<Handler>>();
    rest->push_back(std::move(handler));
    rest_ = std::move(rest);
  }

  // Removes the last handler equal to `handler`; nothing when none is.
  void Remove(const Handler& handler) {
    if (!handler || !first_) return;
    if (rest_) {
      for (size_t i = rest_->size(); i-- > 0;) {
        if (!((*rest_)[i] == handler)) continue;
        auto rest = std::make_shared<std::vector<Handler>>(*rest_);
        rest->erase(rest->begin() + static_cast<std::ptrdiff_t>(i));
        rest_ = rest->empty() ? nullptr : std::move(rest);
        return;
      }
    }
    if (!(first_ == handler)) return;
    if (!rest_) {
      first_ = nullptr;
      return;
    }
    first_ = rest_->front();
    rest_ = rest_->size() == 1 ? nullptr : std::make_shared<std::vector<Handler>>(rest_->begin() + 1, rest_->end());
  }

  void Clear() {
    first_ = nullptr;
    rest_.reset();
  }

  // Calls every handler in order on the list as it is now. Nothing is caught: a throwing handler
  // ends the call and the handlers after it are not called.
  void Invoke(Args... args) const {
    if (!first_) return;
    const Handler first = first_;
    const std::shared_ptr<const std::vector<Handler>> rest = rest_;
    first(args...);
    if (rest)
      for (const Handler& handler : *rest) handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  Handler first_;
  std::shared_ptr<const std::vector<Handler>> rest_;
};

}  // namespace framework
