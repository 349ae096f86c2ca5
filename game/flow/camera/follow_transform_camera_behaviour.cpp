/*
 * Each step moves a stored camera pose toward the followed transform's position plus the
 * provider's offset, and UpdateObject writes the resulting position to the camera. Enable fills
 * the pose from the live camera, so it has to come before the first calculation. In calculate-only
 * mode the object is taken out of its update layer, and the pose advances only when a caller asks
 * CalculateCameraData for it.
 */
#include "game/flow/camera/follow_transform_camera_behaviour.h"

#include "game/flow/camera/behaviour_update_layer.h"

namespace game {

FollowTransformCameraBehaviour::FollowTransformCameraBehaviour(
    engine::Transform* followed, std::shared_ptr<const ICameraOffsetProvider> offsetProvider, float smoothing,
    framework::EUpdateLayer layer)
    : target(followed), cameraOffsetProvider(std::move(offsetProvider)), smoothingTime(smoothing), updateLayer(layer) {}

FollowTransformCameraBehaviour::~FollowTransformCameraBehaviour() {
  BehaviourUpdateLayer::LeaveOnDestroy(*this, updateLayer);
}

void FollowTransformCameraBehaviour::Enable(bool calculateOnlyMode) {
  CameraBehaviourBase::Enable(calculateOnlyMode);
  m_CameraData = CameraData::ReadFrom(camera.Checked());
}

void FollowTransformCameraBehaviour::Disable() { BehaviourUpdateLayer::SetStepping(*this, updateLayer, false); }

CameraData FollowTransformCameraBehaviour::CalculateCameraData(float deltaTime) {
  const engine::Vector3 targetPosition = target->position() + cameraOffsetProvider->CameraOffset();
  // Smoothing starts from the last calculated position, not the camera's, so it goes on even while
  // nothing is written to the camera.
  m_CameraData.position = engine::Vector3::SmoothDamp(m_CameraData.position, targetPosition, smoothingVelocity,
                                                      smoothingTime, MaxSpeedWhileSmoothing, deltaTime);
  return m_CameraData;
}

void FollowTransformCameraBehaviour::ToggleCalculateOnlyMode(bool calculateOnlyModeEnabled) {
  m_CalculateOnlyMode = calculateOnlyModeEnabled;
  BehaviourUpdateLayer::SetStepping(*this, updateLayer, !calculateOnlyModeEnabled);
}

void FollowTransformCameraBehaviour::UpdateObject(float deltaTime) {
  CalculateCameraData(deltaTime);
  camera->transform().SetPosition(m_CameraData.position);
}

}  // namespace game
