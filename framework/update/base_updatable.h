#pragma once
// A ready base for components that tick themselves on a layer while enabled.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "framework/update/base_update_system.h"

namespace framework {

class BaseUpdatable : public engine::Component, public IUpdatable {
 public:
  bool CanBeRemovedFromUpdate() const override { return !gameObject().activeSelf(); }
  void UpdateObject(float /*deltaTime*/) override {}

 protected:
  virtual BaseUpdateSystem& UpdateSystem() = 0;
  void OnEnable() override { AddToUpdate(); }
  void OnDisable() override { RemovedFromUpdate(); }

 private:
  void AddToUpdate();
  void RemovedFromUpdate();
  bool subcribedToUpdate = false;
};

}  // namespace framework
