#pragma once
// Feeds a car's body the values the track's baked shadow strip needs: where along the track the
// car is ("_RaceTrackShadowMapU", metres) and the world-to-road matrix of its road slice. Runs on
// the late layer, after the frame's physics and standings; joins it once a level is loaded.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "framework/update/updatable.h"

namespace game {

class CarActor;

class CarShadowMapCoordinatesCalculator final : public engine::Component, public framework::IUpdatable {
 public:
  void SetCarActor(CarActor* car);
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

  engine::Ref<CarActor> carActor;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  float trackLength = 0.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void JoinLateUpdate();

  bool inLayer_ = false, waitingForLevel_ = false;
  engine::MaterialPropertyBlock block_;
};

}  // namespace game
