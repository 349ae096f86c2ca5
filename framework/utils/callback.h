#pragma once
// A callable that knows who it calls, so it can be found again to unsubscribe or compare:
// - bound to a member function: equal to any other Callback with the same target and member;
// - made from a lambda or function object: equal only to its own copies (keep one to unsubscribe).
// A target that is an engine object is checked on each call: once destroyed, the call does nothing.
// Copying never allocates; invoking a null Callback throws engine::NullReferenceError.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/object.h"

namespace framework {

namespace detail {
uint64_t NextCallbackToken();
// Large enough for any member function pointer on the platforms we build for.
inline constexpr size_t kMemberStorage = 2 * sizeof(void*) + sizeof(int) * 2;
}  // namespace detail

template <typename Signature>
class Callback;

template <typename R, typename... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT: a null callback, as null delegates are passed around

  // Bound to a member function; a null target gives a null callback.
  template <typename T>
  Callback(T* target, R (T::*member)(Args...)) {
    Bind(target, member);
  }
  template <typename T>
  Callback(const T* target, R (T::*member)(Args...) const) {
    Bind(target, member);
  }

  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
  Callback(F&& function)  // NOLINT: lambdas convert implicitly, as they would to a delegate
      : function_(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(function))),
        token_(detail::NextCallbackToken()) {
    if (!*function_) function_.reset();  // an empty std::function stays null
  }

  explicit operator bool() const { return invoke_ != nullptr || function_ != nullptr; }
  // False once an engine-object target has been destroyed.
  bool targetAlive() const { return !life_ || life_->object != nullptr; }

  R operator()(Args... args) const {
    if (!*this) throw engine::NullReferenceError("A null callback was invoked.");
    if (!targetAlive()) {
      if constexpr (std::is_void_v<R>)
        return;
      else
        return R{};
    }
    if (invoke_ != nullptr) return invoke_(*this, std::forward<Args>(args)...);
    return (*function_)(std::forward<Args>(args)...);
  }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.token_ != 0 || b.token_ != 0) return a.token_ == b.token_;
    const bool sameType = a.memberType_ == b.memberType_ ||
                          (a.memberType_ != nullptr && b.memberType_ != nullptr && *a.memberType_ == *b.memberType_);
    return a.target_ == b.target_ && sameType && a.member_ == b.member_;
  }

 private:
  using Invoker = R (*)(const Callback&, Args...);

  template <typename T, typename Member>
  void Bind(T* target, Member member) {
    static_assert(sizeof(Member) <= detail::kMemberStorage);
    if (target == nullptr || member == nullptr) return;
    target_ = target;
    memberType_ = &typeid(Member);
    std::memcpy(member_.data(), &member, sizeof(Member));
    invoke_ = &InvokeMember<T, Member>;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      life_ = target->lifeToken();
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (auto* object = dynamic_cast<const engine::Object*>(target)) life_ = object->lifeToken();
    }
  }

  template <typename T, typename Member>
  static R InvokeMember(const Callback& self, Args... args) {
    Member member;
    std::memcpy(&member, self.member_.data(), sizeof(Member));
    T* target = static_cast<T*>(const_cast<void*>(self.target_));
    return (target->*member)(std::forward<Args>(args)...);
  }

  // Member binding.
  Invoker invoke_ = nullptr;
  const void* target_ = nullptr;
  const std::type_info* memberType_ = nullptr;
  std::array<unsigned char, detail::kMemberStorage> member_{};
  std::shared_ptr<engine::LifeToken> life_;
  // Function object binding.
  std::shared_ptr<const std::function<R(Args...)>> function_;
  uint64_t token_ = 0;
};

}  // namespace framework
