#pragma once
// On a car template: while the car is active, one label per template of `carHudPrefabs` floats
// over it. The labels stand at the scene's root (they place themselves) and are destroyed when the
// car is deactivated; a label destroyed elsewhere is skipped.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class CarActor;
class CarHUDBase;

class CarHUDSpawner : public engine::Component {
 public:
  // Template resource paths of the labels, in spawn order.
  void SetCarHudPrefabs(std::vector<std::string> paths) { carHudPrefabs = std::move(paths); }
  CarActor* TargetCar() const { return targetCar.get(); }
  const std::vector<engine::Ref<CarHUDBase>>& SpawnedCarHuds() const { return spawnedCarHuds; }

  void ToggleCarHUDsVisibility(bool enable);

  template <class V>
  void visit(V& v) {
    v("carHudPrefabs", carHudPrefabs);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::string> carHudPrefabs;
  engine::Ref<CarActor> targetCar;
  std::vector<engine::Ref<CarHUDBase>> spawnedCarHuds;
};

}  // namespace game
