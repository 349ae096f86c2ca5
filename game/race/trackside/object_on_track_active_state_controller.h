#pragma once
// Scenery that is only worth running near a car: switches its components and objects on while a car
// of the race is close before or just past it, and off otherwise; optionally switches itself off
// for good once every car has passed it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/update/updatable.h"

namespace game {

class ObjectOnTrackActiveStateController final : public engine::Component, public framework::IUpdatable {
 public:
  float minDistanceBeforeCarsToBeActive = 0.0f;
  float minDistanceBehindCarsToBeActive = 0.0f;
  float activeStateCheckTimeInterval = 0.0f;
  std::vector<engine::Ref<engine::Component>> componentsToToggle;
  std::vector<engine::Ref<engine::GameObject>> objectsToToggle;
  bool disablePermanentlyIfBehindCars = false;

  bool IsActive() const { return isActive; }
  float DistanceFromRaceTrackStart() const { return distanceFromRaceTrackStart; }

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("minDistanceBeforeCarsToBeActive", minDistanceBeforeCarsToBeActive);
    v("minDistanceBehindCarsToBeActive", minDistanceBehindCarsToBeActive);
    v("activeStateCheckTimeInterval", activeStateCheckTimeInterval);
    v("componentsToToggle", componentsToToggle);
    v("objectsToToggle", objectsToToggle);
    v("disablePermanentlyIfBehindCars", disablePermanentlyIfBehindCars);
  }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Check();

  bool isActive = true;
  float activeStateCheckTimer = 0.0f;
  float distanceFromRaceTrackStart = 0.0f;
};

}  // namespace game
