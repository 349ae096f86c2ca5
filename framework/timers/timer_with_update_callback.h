#pragma once
// A timer that also reports its unclamped progress on every step, before the completion test.
#include "framework/timers/base_timer.h"

namespace framework {

class TimerWithUpdateCallBack : public BaseTimer {
 public:
  // A null updateCallback is logged once here; the steps then skip it.
  TimerWithUpdateCallBack(float time, Callback<void(float)> updateCallback, bool start, Action callBack);

  using BaseTimer::Update;
  bool Update(float timeDelta) override;

 private:
  Callback<void(float)> updateCallback;
};

}  // namespace framework
