#pragma once
// A plain object that works out a camera pose every step. Made by the race flow and handed to the
// CameraAnimator, which owns the current one. In calculate-only mode it works out its pose for a
// blend and writes nothing to the camera.
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/flow/camera/camera_data.h"

namespace game {

class CameraBehaviourBase {
 public:
  CameraBehaviourBase() = default;
  CameraBehaviourBase(const CameraBehaviourBase&) = delete;
  CameraBehaviourBase& operator=(const CameraBehaviourBase&) = delete;
  virtual ~CameraBehaviourBase() = default;

  // The last pose worked out.
  virtual const CameraData& cameraData() const = 0;
  virtual void SetCamera(engine::Camera* newCamera) { camera = newCamera; }
  virtual void Enable(bool calculateOnlyMode) { ToggleCalculateOnlyMode(calculateOnlyMode); }
  virtual void Disable() = 0;
  virtual CameraData CalculateCameraData(float /*deltaTime*/) { return cameraData(); }
  virtual void ToggleCalculateOnlyMode(bool calculateOnlyModeEnabled) { m_CalculateOnlyMode = calculateOnlyModeEnabled; }

  bool CalculatedOnlyMode() const { return m_CalculateOnlyMode; }

 protected:
  engine::Ref<engine::Camera> camera;
  bool m_CalculateOnlyMode = false;
};

// Holds the pose the camera had when it was enabled.
class CameraStaticBehaviour final : public CameraBehaviourBase {
 public:
  const CameraData& cameraData() const override { return m_CameraData; }
  void Enable(bool calculateOnlyMode) override {
    CameraBehaviourBase::Enable(calculateOnlyMode);
    m_CameraData = CameraData::ReadFrom(camera.Checked());
  }
  void Disable() override {}

 private:
  CameraData m_CameraData;
};

}  // namespace game
