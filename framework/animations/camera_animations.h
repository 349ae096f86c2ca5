/*
 * Writes animated values to a camera: its field of view alone, or position, rotation and field of
 * view in one step. CurveValueAnimation is the base of both.
 */
#pragma once
// Camera animations: the field of view alone, or the whole pose.
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "framework/animations/camera_parameters.h"
#include "framework/animations/lerp_by_curve_animation_base.h"

namespace framework {

class CameraFovAnimation : public CurveValueAnimation<engine::Camera, float> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const float& fieldOfView) override { Target().SetFieldOfView(fieldOfView); }
};

class CameraParametersAnimation : public CurveValueAnimation<engine::Camera, CameraParameters> {
 public:
  // The transform is fetched once here and kept for the writes; the check keeps a null camera from
  // being dereferenced during construction.
  explicit CameraParametersAnimation(engine::Camera* camera)
      : CurveValueAnimation(camera), transform(camera != nullptr ? &camera->transform() : nullptr) {}

 protected:
  void WriteValue(const CameraParameters& pose) override {
    transform->SetPositionAndRotation(pose.position, pose.rotation);
    Target().SetFieldOfView(pose.fieldOfView);
  }

 private:
  engine::Ref<engine::Transform> transform;
};

}  // namespace framework
