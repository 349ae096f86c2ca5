/*
 * Steps like the base timer, but first passes elapsed time over duration to a callback.
 */
#include "framework/timers/timer_with_update_callback.h"

#include "engine/core/log.h"

namespace framework {

TimerWithUpdateCallBack::TimerWithUpdateCallBack(float time_, Callback<void(float)> updateCallback_, bool start,
                                                 Action callBack)
    : BaseTimer(time_, start, std::move(callBack), false), updateCallback(std::move(updateCallback_)) {
  if (!updateCallback) engine::Log::Error("updateCallback can't be null in TimerWithUpdateCallBack");
}

bool TimerWithUpdateCallBack::Update(float timeDelta) {
  if (!m_Active) return true;
  timer += timeDelta;
  // With a time of 2 and steps of 1.5, the callback gets 0.75 and then 1.5.
  if (updateCallback) updateCallback(timer / time);
  if (timer < time) return false;
  return Complete();
}

}  // namespace framework
