/*
 * Adds up deltas until they reach the duration, then goes inactive and runs the completion
 * callback.
 */
#include "framework/timers/base_timer.h"

#include "engine/core/time.h"

namespace framework {

BaseTimer::BaseTimer(float _time, bool start, Action completeCallback_, bool _useUnscaledTime)
    : completeCallback(std::move(completeCallback_)), time(_time), m_Active(start), useUnscaledTime(_useUnscaledTime) {}

void BaseTimer::Start(float t) {
  m_Active = true;
  timer = 0.0f;
  time = t;
}

void BaseTimer::Start(float t, Action callBack) {
  completeCallback = std::move(callBack);
  Start(t);
}

bool BaseTimer::Update() {
  return Update(useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

bool BaseTimer::Update(float timeDelta) {
  if (!m_Active) return true;
  timer += timeDelta;
  // With a time of 1 and steps of 0.4, the third step reaches 1.2 and completes.
  if (timer < time) return false;
  return Complete();
}

bool BaseTimer::Complete() {
  m_Active = false;
  if (completeCallback.empty()) return true;
  completeCallback.Invoke();
  // False when the callback restarted the timer, so the caller sees that it is still counting.
  return !m_Active;
}

}  // namespace framework
