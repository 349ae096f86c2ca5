#pragma once
// Waits on a layer until a condition holds, then runs an action once and leaves the layer.
// The condition is first asked on the layer's next walk, never inside Start. Destroyed while
// waiting, it drops out of the layer (its lifetime).
#include "framework/update/updatable.h"
#include "framework/utils/callback.h"

namespace framework {

class WaitProcess : public IUpdatable {
 public:
  void Start(Callback<bool()> condition, Callback<void()> onCompleteAction, IUpdater& updater);
  void Stop();

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;
  std::shared_ptr<const UpdatableLife> Life() const override { return lifetime.life(); }

 private:
  Callback<bool()> condition;
  Callback<void()> onCompleteAction;
  IUpdater* updater = nullptr;
  UpdatableLifetime lifetime;
};

}  // namespace framework
