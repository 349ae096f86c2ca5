#pragma once
// Calls an action with the delta on every tick until it is removed from its layer or destroyed.
#include "framework/update/updatable.h"
#include "framework/utils/callback.h"

namespace framework {

class CallActionOnUpdate : public IUpdatable {
 public:
  explicit CallActionOnUpdate(Callback<void(float)> actionOnUpdate) : actionOnUpdate(std::move(actionOnUpdate)) {}
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override { actionOnUpdate(deltaTime); }
  std::shared_ptr<const UpdatableLife> Life() const override { return lifetime.life(); }

 private:
  Callback<void(float)> actionOnUpdate;
  UpdatableLifetime lifetime;
};

}  // namespace framework
