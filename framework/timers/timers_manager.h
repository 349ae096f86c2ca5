#pragma once
// The timer service: a pool of timers ticked as one object (start-up puts it on the Common layer).
// Its timers run on the delta it is ticked with, whatever their useUnscaledTime says.
#include <memory>

#include "framework/pools/object_pool.h"
#include "framework/timers/base_timer.h"
#include "framework/update/updatable.h"

namespace framework {

class TimersManager : public IUpdatable {
 public:
  // Made on first use with a pool of 2 timers; tests release it with StaticInstances::ResetForTests.
  static TimersManager& EnsureInstanceCreated();
  static TimersManager& Instance() { return EnsureInstanceCreated(); }

  // Starts the oldest free pooled timer (or a new one) on `callBack`.
  static void AddTimer(float time, BaseTimer::Action callBack);
  // As AddTimer; the handle stops whatever run that pooled timer has when it is called.
  static Callback<void()> AddTimerAndReturnStopHandler(float time, BaseTimer::Action callBack);
  static void TogglePauseState(bool paused);
  // Stops every timer and unpauses; does nothing (and creates nothing) before first use.
  static void Reset();
  static void StopAllTimers();

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float timeDelta) override;

  const ObjectPool<BaseTimer>& timersPool() const { return timersPool_; }

 private:
  TimersManager();
  static BaseTimer& StartTimer(float time, BaseTimer::Action callBack);
  static inline std::unique_ptr<TimersManager> m_Instance;

  ObjectPool<BaseTimer> timersPool_;
  bool paused = false;
};

}  // namespace framework
