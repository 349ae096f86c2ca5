/*
 * Hands out pooled timers through static calls and steps the active ones from a single
 * UpdateObject. The instance is created on first use, and its pause flag covers the whole pool:
 * while it is set, UpdateObject advances none of the timers.
 */
#include "framework/timers/timers_manager.h"

#include "framework/utils/static_instances.h"

namespace framework {

TimersManager::TimersManager() : timersPool_(2, [] { return std::make_shared<BaseTimer>(); }) {}

TimersManager& TimersManager::EnsureInstanceCreated() {
  if (!m_Instance) {
    m_Instance.reset(new TimersManager());
    StaticInstances::OnCreated([] { m_Instance.reset(); });
  }
  return *m_Instance;
}

BaseTimer& TimersManager::StartTimer(float time, BaseTimer::Action callBack) {
  BaseTimer& timer = EnsureInstanceCreated().timersPool_.GetObjectFromPool();
  timer.Start(time, std::move(callBack));
  return timer;
}

void TimersManager::AddTimer(float time, BaseTimer::Action callBack) { StartTimer(time, std::move(callBack)); }

Callback<void()> TimersManager::AddTimerAndReturnStopHandler(float time, BaseTimer::Action callBack) {
  return Callback<void()>(&StartTimer(time, std::move(callBack)), &BaseTimer::Stop);
}

void TimersManager::TogglePauseState(bool paused) { EnsureInstanceCreated().paused = paused; }

void TimersManager::Reset() {
  // Tested first because StopAllTimers would create the instance.
  if (!m_Instance) return;
  StopAllTimers();
  m_Instance->paused = false;
}

void TimersManager::StopAllTimers() {
  EnsureInstanceCreated().timersPool_.ExecuteOnAll([](BaseTimer& timer) { timer.Stop(); });
}

void TimersManager::UpdateObject(float timeDelta) {
  if (paused) return;
  const auto& timers = timersPool_.objectsList();
  // A callback may start a timer and so grow the list. Indexing survives that, and as the size is
  // read again on each pass, a timer appended meanwhile is stepped in the same walk.
  for (size_t i = 0; i < timers.size(); ++i) {
    BaseTimer& timer = *timers[i];
    if (timer.IsActive()) timer.Update(timeDelta);
  }
}

}  // namespace framework
