#pragma once
// A plain follower: eases the camera toward a transform plus an offset along the world axes, at
// most 100 units a second. Rotation and field of view stay as they were when it was enabled.
#include <memory>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/update/update_layer.h"
#include "framework/update/updatable.h"
#include "game/flow/camera/camera_behaviour_base.h"
#include "game/flow/camera/camera_offset.h"

namespace game {

class FollowTransformCameraBehaviour final : public CameraBehaviourBase, public framework::IRegisterableUpdatable {
 public:
  static constexpr float MaxSpeedWhileSmoothing = 100.0f;

  FollowTransformCameraBehaviour(engine::Transform* target, std::shared_ptr<const ICameraOffsetProvider> cameraOffsetProvider,
                                 float smoothingTime, framework::EUpdateLayer updateLayer);
  ~FollowTransformCameraBehaviour() override;

  const CameraData& cameraData() const override { return m_CameraData; }
  // Takes the camera's present pose at every call.
  void Enable(bool calculateOnlyMode) override;
  void Disable() override;
  // No once-per-step guard: every call advances the smoothing.
  CameraData CalculateCameraData(float deltaTime) override;
  void ToggleCalculateOnlyMode(bool calculateOnlyModeEnabled) override;

  bool IsRegistered() const override { return isRegistered; }
  void SetIsRegistered(bool registered) override { isRegistered = registered; }
  bool CanBeRemovedFromUpdate() const override { return false; }
  // Writes only the position.
  void UpdateObject(float deltaTime) override;

 private:
  engine::Ref<engine::Transform> target;
  std::shared_ptr<const ICameraOffsetProvider> cameraOffsetProvider;
  float smoothingTime;
  framework::EUpdateLayer updateLayer;
  engine::Vector3 smoothingVelocity;
  CameraData m_CameraData;
  bool isRegistered = false;
};

}  // namespace game
