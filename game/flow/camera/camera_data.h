#pragma once
// A camera pose worked out by a camera behaviour: world position, world rotation, vertical field of view.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

namespace game {

struct CameraData {
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::identity;
  float fieldOfView = 60.0f;

  static CameraData ReadFrom(const engine::Camera& camera);
  // Position and rotation in one write, then the field of view.
  void Apply(engine::Camera& camera) const;
  // Position and field of view linearly, rotation spherically; t clamped to [0, 1].
  static CameraData Lerp(const CameraData& a, const CameraData& b, float t);
};

}  // namespace game
