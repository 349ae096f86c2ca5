#pragma once
// A camera pose (world position, world rotation, field of view) that camera animations blend.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

namespace framework {

struct CameraParameters {
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::identity;
  float fieldOfView = 60.0f;

  CameraParameters() = default;
  CameraParameters(engine::Vector3 position, engine::Quaternion rotation, float fieldOfView)
      : position(position), rotation(rotation), fieldOfView(fieldOfView) {}
  explicit CameraParameters(const engine::Camera& camera);

  // World position and rotation in one call, then the field of view.
  void Apply(engine::Camera& camera) const;

  static CameraParameters Lerp(const CameraParameters& a, const CameraParameters& b, float t);
  // t not clamped; the rotation is normalized all the same.
  static CameraParameters LerpUnclamped(const CameraParameters& a, const CameraParameters& b, float t);

  // Positions within 1e-5 (squared 1e-10), rotations with a dot above 0.999999, the same field of view.
  friend bool operator==(const CameraParameters& a, const CameraParameters& b);
};

}  // namespace framework
