#pragma once
// A countdown in seconds with a completion callback; tickable on a layer and poolable.
// The timer is already inactive when its callback runs, so the callback may restart it (a layer then
// keeps ticking it: a repeating delayed call). The overshoot is not carried into a restart.
#include "framework/pools/pool_object.h"
#include "framework/update/updatable.h"
#include "framework/utils/callback_list.h"

namespace framework {

class BaseTimer : public IPoolObject, public IUpdatable {
 public:
  using Action = CallbackList<>;

  BaseTimer() = default;
  BaseTimer(float _time, bool start, Action completeCallback, bool _useUnscaledTime);
  ~BaseTimer() override = default;

  void Init() override {}
  bool CanBeUsed() const override { return !m_Active; }
  bool CanBeRemovedFromUpdate() const override { return !m_Active; }
  // On a layer the timer runs on the layer's delta, whatever useUnscaledTime says.
  void UpdateObject(float timeDelta) override { Update(timeDelta); }

  // Not clamped: above 1 after an overshoot, not finite for a duration of 0.
  virtual float Progress() const { return timer / time; }
  virtual float TimeLeft() const { return time - timer; }
  float GetTime() const { return time; }
  bool IsActive() const { return m_Active; }

  virtual void Start() { Start(time); }
  virtual void Start(float t);
  void Start(float t, Action callBack);
  void AddCallback(Action::Handler callback) { completeCallback.Add(std::move(callback)); }
  void Stop() { m_Active = false; }
  void Resume() { m_Active = true; }

  // Steps the engine's unscaled or scaled frame delta, as useUnscaledTime says.
  virtual bool Update();
  // One step; true when the timer is not counting afterwards.
  virtual bool Update(float timeDelta);

 protected:
  // Steps 4 to 6 of a step whose elapsed time has reached the duration.
  bool Complete();

  Action completeCallback;
  float timer = 0.0f;
  float time = 0.0f;
  bool m_Active = false;
  bool useUnscaledTime = false;
};

}  // namespace framework
