#pragma once
// Routines: C++20 coroutines that resume on later frames, owned by a component.
//   Routine Blink(...) { co_await Wait::Seconds(0.5f); ... co_await OtherRoutine(); }
// A routine runs synchronously up to its first wait when started. Awaiting another Routine runs it
// nested to completion first. A routine ends when its component is disabled, deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineRunner;

enum class WaitKind { NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While };

struct WaitRequest {
  WaitKind kind = WaitKind::NextFrame;
  double until = 0.0;  // clock value for Seconds / SecondsRealtime
  int frame = 0;       // frame in which the wait began; resumption is on a later frame
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineRunner* runner = nullptr;
    std::coroutine_handle<> parent;  // set while running nested inside another routine
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  // Awaiting a routine from another routine runs it nested.
  struct NestedAwaiter {
    Handle child;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }
  NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a running routine; stays valid (and inert) after the routine has ended.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle);
  void await_resume() const noexcept {}
};
}  // namespace detail

// The waits a routine can make.
struct Wait {
  static detail::WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
  static detail::WaitAwaiter Seconds(float seconds) { return Make(WaitKind::Seconds, seconds); }  // scaled time
  static detail::WaitAwaiter SecondsRealtime(float seconds) { return Make(WaitKind::SecondsRealtime, seconds); }
  static detail::WaitAwaiter EndOfFrame() { return Make(WaitKind::EndOfFrame); }
  // Asked once per frame, from the next frame on, until it holds / stops holding.
  static detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return Make(WaitKind::Until, 0.0, std::move(predicate));
  }
  static detail::WaitAwaiter While(std::function<bool()> predicate) {
    return Make(WaitKind::While, 0.0, std::move(predicate));
  }

 private:
  static detail::WaitAwaiter Make(WaitKind kind, double seconds = 0.0, std::function<bool()> predicate = {}) {
    detail::WaitAwaiter awaiter;
    awaiter.request.kind = kind;
    awaiter.request.until = seconds;
    awaiter.request.predicate = std::move(predicate);
    return awaiter;
  }
};

}  // namespace engine
