#pragma once
// On objects that know their own track distance (such as cars): runs their costly components only
// within a window around the player's car.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/update/updatable.h"
#include "game/race/cars/distance_from_start_provider.h"

namespace game {

class ComponentsTogglerByDistanceFromPlayerCar final : public engine::Component, public framework::IUpdatable {
 public:
  std::vector<engine::Ref<engine::Component>> components;
  float distanceAheadOfPlayerToBeActive = 0.0f;
  // Negative: how far behind the player the window reaches.
  float distanceBehindPlayerToBeActive = 0.0f;
  float checkInterval = 0.0f;
  // Taken from the own object when none is set.
  IDistanceFromStartProvider* distanceFromStartProvider = nullptr;

  bool IsComponentsActive() const { return isComponentsActive; }

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("components", components);
    v("distanceAheadOfPlayerToBeActive", distanceAheadOfPlayerToBeActive);
    v("distanceBehindPlayerToBeActive", distanceBehindPlayerToBeActive);
    v("checkInterval", checkInterval);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isComponentsActive = true;
  float checkTimer = 0.0f;
};

}  // namespace game
