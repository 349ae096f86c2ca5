#pragma once
// The road-frame follow shared by the third- and first-person race cameras. The camera works in the
// baked cross-sections of the road rather than in the car's frame, so it stays calm when the car
// rolls, pitches or slides; every part of the pose is smoothed with the critically damped step.
// The pose is worked out at most once per physics step, however many callers ask (a blend and the
// behaviour itself).
#include <memory>
#include <optional>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector3.h"
#include "framework/update/update_layer.h"
#include "framework/update/updatable.h"
#include "framework/values/vector3_smooth_damp.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/flow/camera/camera_behaviour_base.h"
#include "game/flow/camera/camera_follow_target.h"
#include "game/flow/camera/gizmos_drawer.h"
#include "game/race/cars/road_sample.h"
#include "game/race/track/road_slice.h"
#include "game/race/track/road_slices_map.h"

namespace game {

class FollowCarCameraBehaviourBase : public CameraBehaviourBase, public framework::IRegisterableUpdatable {
 public:
  static constexpr float DefaultScreenAspect = 1.7777778f;  // 16:9, height / width
  static constexpr float MaxSpeedOfPositionAndFovSmoothing = engine::Mathf::Infinity;
  static constexpr float RaycastValidationStartHeight = 3.0f;
  static constexpr float RaycastValidationMaxDistance = 5.0f;

  ~FollowCarCameraBehaviourBase() override;

  const CameraData& cameraData() const override { return m_CameraData; }
  // The first call takes the car's road frame and the camera's present pose as its start.
  void Enable(bool calculateOnlyMode) override;
  void Disable() override;
  // Calculate-only mode leaves the update layer (a blend steps the behaviour); off joins it.
  void ToggleCalculateOnlyMode(bool calculateOnlyModeEnabled) override;
  // Screens taller than 16:9 portrait get a proportionally wider view.
  void RecalculateAspectRatioFactor();

  bool IsRegistered() const override { return isRegistered; }
  void SetIsRegistered(bool registered) override { isRegistered = registered; }
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

  float screenAspectRatioFactor() const { return screenAspectRatioFactor_; }
  const GizmosDrawer& gizmosDrawer() const { return gizmosDrawer_; }

 protected:
  FollowCarCameraBehaviourBase(std::shared_ptr<const ICameraFollowTarget> target,
                               const CameraParameters::Data& cameraParameters, const RoadSlicesMap& roadSlicesMap,
                               framework::EUpdateLayer updateLayer);

  struct CarFrame {
    RoadSliceNative carSlice;
    engine::Matrix4x4 inverse;  // of the road frame under the car: its point at the car's lateral offset
  };

  // True when this physics step's pose is already worked out; otherwise remembers the step.
  bool AlreadyCalculatedThisStep();
  float NormalizedSpeed(float speedKmPerHour) const;
  CarFrame EvaluateCarFrame(float distanceFromStart) const;
  RoadSliceNative EvaluateLookSlice(float distanceFromStart, float s) const;
  // Uses carPosition as it stands.
  engine::Vector3 CalculateLookAtPoint(const RoadSliceNative& carSlice, const engine::Matrix4x4& inverseCarFrame,
                                       const RoadSliceNative& lookSlice);
  engine::Vector3 CalculateCameraOffsetPosition(const RoadSliceNative& carSlice, engine::Vector3 lookAtPoint, float s,
                                                float distanceFromStart);
  // Smooths the position toward targetPosition, aims from `baseRotation` at the look-at point and
  // smooths the rotation (its up toward `bodyUp` when given, else toward the aimed up) and the view.
  void ApplyPose(engine::Vector3 targetPosition, const engine::Quaternion& baseRotation, engine::Vector3 lookAtPoint,
                 std::optional<engine::Vector3> bodyUp, float s, float deltaTime);

  // Mirrors the x of `sourceNormal` in the frame of `space` by `ratio`: 0 keeps the road's sideways
  // tilt, 0.5 removes it, 1 reverses it.
  static engine::Vector3 InverseNormalXDirection(engine::Vector3 sourceNormal, const engine::Quaternion& space,
                                                 float ratio);

  std::shared_ptr<const ICameraFollowTarget> target;
  const CameraParameters::Data& cameraParameters;
  const RoadSlicesMap& roadSlicesMap;
  framework::EUpdateLayer updateLayer;

  engine::Vector3 carPosition;
  RoadSample currentRoadSample;
  engine::Vector3 roadSampleForwardSmoothingVelocity;
  engine::Vector3 roadSampleUpwardsSmoothingVelocity;
  engine::Vector3 positionSmoothingVelocity;
  float fovSmoothingVelocity = 0.0f;
  framework::Vector3SmoothDamp rotationForwardSmoothDamp{engine::Vector3::forward, 0.0f, engine::Mathf::Infinity};
  framework::Vector3SmoothDamp rotationUpwardsSmoothDamp{engine::Vector3::up, 0.0f, engine::Mathf::Infinity};
  CameraData m_CameraData;
  GizmosDrawer gizmosDrawer_;
  engine::Color lookAtPointColor = engine::Color::blue;

 private:
  virtual void OnFirstEnable() {}

  float screenAspectRatioFactor_ = 1.0f;
  bool isEnabled = false;
  bool isRegistered = false;
  double fixedTimeOfLastCameraDataCalculation = -1.0;
};

}  // namespace game
