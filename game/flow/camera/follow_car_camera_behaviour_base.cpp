/*
 * Supplies the steps of a road-following camera pose. Enable seeds the smoothed state from the
 * target and the camera; a derived CalculateCameraData then chains the helpers from normalized
 * speed and road slices to the look-at point, the camera position and ApplyPose. UpdateObject runs
 * that chain and writes the result to the camera. m_CameraData is both the result and the start of
 * the next smoothing step, so each pose depends on the one before.
 */
#include "game/flow/camera/follow_car_camera_behaviour_base.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_lines.h"
#include "game/flow/camera/behaviour_update_layer.h"
#include "game/race/track/raycast_masks_and_layers.h"
#include "game/race/track/road_slice_point.h"

namespace game {

namespace Mathf = engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr engine::Color kValidationRayColor{1.0f, 1.0f, 1.0f, 0.5f};
// Matches the reach of the cast below the baked point, 5 - 3 = 2, so the drawn line covers the
// cast one. Change it together with the two raycast constants.
constexpr float kValidationRayDrawDepth = 2.0f;
constexpr float kValidationRayLifetime = 0.1f;
}  // namespace

FollowCarCameraBehaviourBase::FollowCarCameraBehaviourBase(std::shared_ptr<const ICameraFollowTarget> followTarget,
                                                           const CameraParameters::Data& parameters,
                                                           const RoadSlicesMap& map, framework::EUpdateLayer layer)
    : target(std::move(followTarget)), cameraParameters(parameters), roadSlicesMap(map), updateLayer(layer) {}

FollowCarCameraBehaviourBase::~FollowCarCameraBehaviourBase() { BehaviourUpdateLayer::LeaveOnDestroy(*this, updateLayer); }

void FollowCarCameraBehaviourBase::Enable(bool calculateOnlyMode) {
  CameraBehaviourBase::Enable(calculateOnlyMode);
  // A repeated call while enabled stops here, so it does not restart the smoothing; after Disable
  // the state is seeded again.
  if (isEnabled) return;
  currentRoadSample = target->LastFrameRoadSample();
  const engine::Camera& cam = camera.Checked();
  m_CameraData = CameraData::ReadFrom(cam);
  const Quaternion rotation = cam.transform().rotation();
  // Starting both dampers at the camera's own axes makes the first step ease away from the present
  // view instead of from the default directions.
  rotationForwardSmoothDamp = framework::Vector3SmoothDamp(rotation * Vector3::forward, 0.0f, Mathf::Infinity);
  rotationUpwardsSmoothDamp = framework::Vector3SmoothDamp(rotation * Vector3::up, 0.0f, Mathf::Infinity);
  // A car that is respawning at the first step still gives the camera a place to look at.
  carPosition = target->transform().position();
  OnFirstEnable();
  RecalculateAspectRatioFactor();
  isEnabled = true;
}

void FollowCarCameraBehaviourBase::Disable() {
  if (!isEnabled) return;
  BehaviourUpdateLayer::SetStepping(*this, updateLayer, false);
  isEnabled = false;
}

void FollowCarCameraBehaviourBase::ToggleCalculateOnlyMode(bool calculateOnlyModeEnabled) {
  m_CalculateOnlyMode = calculateOnlyModeEnabled;
  BehaviourUpdateLayer::SetStepping(*this, updateLayer, !calculateOnlyModeEnabled);
}

void FollowCarCameraBehaviourBase::RecalculateAspectRatioFactor() {
  const engine::Camera& cam = camera.Checked();
  const int width = cam.pixelWidth();
  // Height over width: 1080 x 2340 gives 2.167, and 2.167 / 1.778 is a factor of about 1.22. A
  // zero width gives ratio 0 and so factor 1, with no division by zero.
  const float ratio = width > 0 ? static_cast<float>(cam.pixelHeight()) / static_cast<float>(width) : 0.0f;
  screenAspectRatioFactor_ = ratio > DefaultScreenAspect ? ratio / DefaultScreenAspect : 1.0f;
}

void FollowCarCameraBehaviourBase::UpdateObject(float deltaTime) {
  CalculateCameraData(deltaTime);
  m_CameraData.Apply(camera.Checked());
}

// Asking also marks the step as taken, so call this once, at the start of a calculation. A second
// caller in the same physics step gets the stored pose, and its deltaTime has no effect.
bool FollowCarCameraBehaviourBase::AlreadyCalculatedThisStep() {
  const double now = engine::Time::fixedTime();
  if (fixedTimeOfLastCameraDataCalculation == now) return true;
  fixedTimeOfLastCameraDataCalculation = now;
  return false;
}

float FollowCarCameraBehaviourBase::NormalizedSpeed(float speedKmPerHour) const {
  return cameraParameters.TargetSpeedRangeForCalculations.GetInverseLerpValue(speedKmPerHour);
}

FollowCarCameraBehaviourBase::CarFrame FollowCarCameraBehaviourBase::EvaluateCarFrame(float distanceFromStart) const {
  CarFrame frame;
  frame.carSlice = roadSlicesMap.EvaluateByDistance(distanceFromStart, true);
  const RoadSlicePoint carPoint = frame.carSlice.GetRoadSlicePointByLateralOffset(target->LateralOffset());
  // The inverse turns a world point into the frame of the road point under the car, where y is the
  // height along the road normal. CalculateLookAtPoint relies on this.
  frame.inverse = Matrix4x4::TRS(carPoint.position, Quaternion::LookRotation(frame.carSlice.forward, carPoint.normal),
                                 Vector3::one)
                      .Inverse();
  return frame;
}

RoadSliceNative FollowCarCameraBehaviourBase::EvaluateLookSlice(float distanceFromStart, float s) const {
  // Faster cars look further ahead: with a range of 10 to 30, s = 0.5 reads the slice 20 beyond
  // the car.
  return roadSlicesMap.EvaluateByDistance(distanceFromStart + cameraParameters.LookAtPointOnOffsetByCarSpeed.Lerp(s),
                                          true);
}

Vector3 FollowCarCameraBehaviourBase::CalculateLookAtPoint(const RoadSliceNative& carSlice,
                                                           const Matrix4x4& inverseCarFrame,
                                                           const RoadSliceNative& lookSlice) {
  const RoadSlicePoint lp =
      lookSlice.GetRoadSlicePointByLateralOffset(target->LateralOffset() * cameraParameters.LookAtPointMaxLateralOffsetByCar);
  const float climb = roadSlicesMap.GetHeightDiffBetweenRoadSlices(carSlice, lookSlice);
  // Clamped at 0 so that a car dipping below the baked surface does not pull the look-at point
  // down with it.
  const float heightAboveRoad = Mathf::Max(0.0f, inverseCarFrame.MultiplyPoint3x4(carPosition).y);
  // Height 2 with a slice difference of 0.5 and a share of 0.5 lifts the point by 0.75. The lift
  // turns negative when the difference exceeds the car's height.
  const float lift = (heightAboveRoad - climb) * Mathf::Clamp01(cameraParameters.MaxYOffsetByCarAboveRoadOffset);
  // Reset on each call so that red from an earlier miss does not linger; ApplyPose passes the
  // colour to the gizmos.
  lookAtPointColor = engine::Color::blue;
  if (cameraParameters.UseRaycastValidationForLookAtPoint) {
    const Vector3 rayStart = lp.position + lp.normal * RaycastValidationStartHeight;
    engine::DebugLines::Add(rayStart, lp.position - lp.normal * kValidationRayDrawDepth, kValidationRayColor,
                            kValidationRayLifetime);
    engine::RaycastHit hit;
    // Starting 3 above the baked point and reaching 5, the ray finds road down to 2 below it. A
    // hit replaces both point and normal with the collider's; a miss falls back to the baked ones
    // and turns the marker red.
    if (engine::Physics::Raycast(rayStart, -lp.normal, hit, RaycastValidationMaxDistance,
                                 RaycastMasksAndLayers::RoadLayerMask()))
      return hit.point + hit.normal * lift;
    lookAtPointColor = engine::Color::red;
  }
  return lp.position + lp.normal * lift;
}

Vector3 FollowCarCameraBehaviourBase::CalculateCameraOffsetPosition(const RoadSliceNative& carSlice, Vector3 lookAtPoint,
                                                                    float s, float distanceFromStart) {
  // Picks the line across the road on which the normal and alongTrack are measured; the result
  // itself starts from carPosition.
  const float positionLateralOffset = target->LateralOffset() * cameraParameters.PositionMaxLateralOffsetByCar;
  const RoadSlicePoint pp = carSlice.GetRoadSlicePointByLateralOffset(positionLateralOffset);
  Vector3 roadUp = pp.normal;
  Vector3 roadForward = carSlice.forward;
  // Takes effect only while the track does not carry the z offset, since that branch below sets
  // both directions again from its own slice.
  if (cameraParameters.UserCarLastFrameRoadSample) {
    const RoadSample& sample = target->LastFrameRoadSample();
    roadUp = sample.upwards;
    roadForward = sample.forward;
  }
  Vector3 offset = Vector3::Lerp(cameraParameters.OffsetFromCarAtMinSpeed, cameraParameters.OffsetFromCarAtMaxSpeed, s);
  const RoadSliceNative* frameSlice = &carSlice;
  // Declared outside the branch because frameSlice may point to it until the end of the method.
  RoadSliceNative offsetSlice;
  // Where the track carries the z offset, the camera is moved along the road by it, so on a bend it
  // stays over the road behind the car.
  Vector3 alongTrack = Vector3::zero;
  if (cameraParameters.CameraOffsetZUsingDistanceFromStart) {
    offsetSlice = roadSlicesMap.EvaluateByDistance(distanceFromStart + offset.z, true);
    frameSlice = &offsetSlice;
    const RoadSlicePoint offsetPoint = offsetSlice.GetRoadSlicePointByLateralOffset(positionLateralOffset);
    roadUp = offsetPoint.normal;
    roadForward = offsetSlice.forward;
    alongTrack = offsetPoint.position - pp.position;
    // alongTrack already holds this part: at distance 100 with z = -6 it came from the slice at
    // 94. Keeping z would apply it twice.
    offset.z = 0.0f;
  }
  const float step = engine::Time::deltaTime();
  // Easing the road axes, rather than switching to them, keeps the offset from jumping where
  // neighbouring slices differ in direction.
  currentRoadSample.forward =
      Vector3::SmoothDamp(currentRoadSample.forward, roadForward, roadSampleForwardSmoothingVelocity,
                          cameraParameters.RoadSampleForwardSmoothingTime, MaxSpeedOfPositionAndFovSmoothing, step);
  currentRoadSample.upwards =
      Vector3::SmoothDamp(currentRoadSample.upwards, roadUp, roadSampleUpwardsSmoothingVelocity,
                          cameraParameters.RoadSampleUpwardsSmoothingTime, MaxSpeedOfPositionAndFovSmoothing, step);
  const Vector3 up = InverseNormalXDirection(currentRoadSample.upwards, frameSlice->m_Rotation,
                                             cameraParameters.SurfaceNormalInversationRatio);
  // Either choice sets the direction the offset's z runs along. The first one and the sum below
  // read carPosition, so the caller must have updated it by now.
  const Vector3 forward = cameraParameters.OffsetCameraRelativeToLookAtPointDirection
                              ? (lookAtPoint - carPosition).Normalized()
                              : currentRoadSample.forward;
  return carPosition + alongTrack + Quaternion::LookRotation(forward, up) * offset;
}

void FollowCarCameraBehaviourBase::ApplyPose(Vector3 targetPosition, const Quaternion& baseRotation,
                                             Vector3 lookAtPoint, std::optional<Vector3> bodyUp, float s,
                                             float deltaTime) {
  m_CameraData.position = Vector3::SmoothDamp(m_CameraData.position, targetPosition, positionSmoothingVelocity,
                                              cameraParameters.CameraFollowSmoothingTimeRangeBySpeed.Lerp(s),
                                              MaxSpeedOfPositionAndFovSmoothing, deltaTime);
  // Aims from the smoothed position rather than targetPosition, so a camera that lags behind still
  // points at the look-at point. The position must therefore be updated first.
  const Vector3 direction = (lookAtPoint - m_CameraData.position).Normalized();
  // The smallest turn that brings the base forward onto the aim line. The aimed forward equals
  // `direction` whatever the base is, so baseRotation matters only for the up axis.
  const Quaternion aim = Quaternion::FromToRotation(baseRotation * Vector3::forward, direction) * baseRotation;
  rotationUpwardsSmoothDamp.Update(bodyUp.value_or(aim * Vector3::up), cameraParameters.RotationUpwardsSmoothingTime,
                                   deltaTime);
  rotationForwardSmoothDamp.Update(aim * Vector3::forward, cameraParameters.RotationForwardSmoothingTime, deltaTime);
  // The axes are smoothed separately and may drift from a right angle; LookRotation keeps the
  // forward and squares the up to it.
  m_CameraData.rotation =
      Quaternion::LookRotation(rotationForwardSmoothDamp.CurrentValue(), rotationUpwardsSmoothDamp.CurrentValue());
  // The aspect factor scales the target, not the smoothed value: 75 degrees at full speed with a
  // factor of 1.22 aims for 91.5.
  m_CameraData.fieldOfView = Mathf::SmoothDamp(
      m_CameraData.fieldOfView, cameraParameters.CameraFovRangeByCarSpeed.Lerp(s) * screenAspectRatioFactor_,
      fovSmoothingVelocity, cameraParameters.CameraFovSmoothingTime, MaxSpeedOfPositionAndFovSmoothing, deltaTime);
  gizmosDrawer_.SetData(m_CameraData.position, lookAtPoint, lookAtPointColor);
}

Vector3 FollowCarCameraBehaviourBase::InverseNormalXDirection(Vector3 sourceNormal, const Quaternion& space,
                                                              float ratio) {
  const Vector3 local = Quaternion::Inverse(space) * sourceNormal;
  // Only the sideways part changes sign, so the slope along the road survives: (0.3, 0.9, 0.1)
  // becomes (-0.3, 0.9, 0.1), and halfway between them x is 0.
  const Vector3 mirrored{-local.x, local.y, local.z};
  return space * SlerpDirection(local, mirrored, ratio);
}

}  // namespace game
