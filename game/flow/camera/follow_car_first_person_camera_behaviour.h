#pragma once
// The first-person race camera: the same road-frame follow, reading the car afresh at every step
// (also while it respawns) and rolling and pitching with the car's body.
#include "game/flow/camera/car_camera_target.h"
#include "game/flow/camera/follow_car_camera_behaviour_base.h"

namespace game {

class FollowCarFirstPersonCameraBehaviour final : public FollowCarCameraBehaviourBase {
 public:
  // Over a race car.
  FollowCarFirstPersonCameraBehaviour(CarActor& target, const CameraParameters::Data& cameraParameters,
      const RoadSlicesMap& roadSlicesMap, framework::EUpdateLayer updateLayer)
      : FollowCarFirstPersonCameraBehaviour(std::make_shared<CarCameraTarget>(target), cameraParameters, roadSlicesMap, updateLayer) {}
  FollowCarFirstPersonCameraBehaviour(std::shared_ptr<const ICameraFollowTarget> target,
                                      const CameraParameters::Data& cameraParameters,
                                      const RoadSlicesMap& roadSlicesMap, framework::EUpdateLayer updateLayer)
      : FollowCarCameraBehaviourBase(std::move(target), cameraParameters, roadSlicesMap, updateLayer) {}

  CameraData CalculateCameraData(float deltaTime) override;
};

}  // namespace game
