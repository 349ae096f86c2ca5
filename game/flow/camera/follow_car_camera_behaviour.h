#pragma once
// The race camera: follows one car along the track from an offset that changes with speed, looking
// at a point of the road ahead whose distance grows with speed, and widening the view as the car
// goes faster. While the car respawns it keeps the last car state, so the camera holds its place.
#include "game/flow/camera/car_camera_target.h"
#include "game/flow/camera/follow_car_camera_behaviour_base.h"

namespace game {

class FollowCarCameraBehaviour final : public FollowCarCameraBehaviourBase {
 public:
  // Over a race car.
  FollowCarCameraBehaviour(CarActor& target, const CameraParameters::Data& cameraParameters,
      const RoadSlicesMap& roadSlicesMap, framework::EUpdateLayer updateLayer)
      : FollowCarCameraBehaviour(std::make_shared<CarCameraTarget>(target), cameraParameters, roadSlicesMap, updateLayer) {}
  FollowCarCameraBehaviour(std::shared_ptr<const ICameraFollowTarget> target,
                           const CameraParameters::Data& cameraParameters, const RoadSlicesMap& roadSlicesMap,
                           framework::EUpdateLayer updateLayer)
      : FollowCarCameraBehaviourBase(std::move(target), cameraParameters, roadSlicesMap, updateLayer) {}

  CameraData CalculateCameraData(float deltaTime) override;

 private:
  void OnFirstEnable() override;
  void ReadCarState();
  engine::Quaternion BaseRotation(const RoadSliceNative& carSlice) const;

  float carDistanceFromStart = 0.0f;
  float carSpeedKmPerHour = 0.0f;
};

}  // namespace game
