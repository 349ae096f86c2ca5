/*
 * Carries a pose between a live camera and a plain value, so poses can be computed and blended
 * without touching the camera until one is applied.
 */
#include "game/flow/camera/camera_data.h"

#include "engine/core/transform.h"
#include "engine/math/scalar.h"

namespace game {

CameraData CameraData::ReadFrom(const engine::Camera& camera) {
  const engine::Transform& transform = camera.transform();
  return {transform.position(), transform.rotation(), camera.fieldOfView()};
}

void CameraData::Apply(engine::Camera& camera) const {
  camera.transform().SetPositionAndRotation(position, rotation);
  camera.SetFieldOfView(fieldOfView);
}

CameraData CameraData::Lerp(const CameraData& a, const CameraData& b, float t) {
  // Clamped once so that all three parts share the same t; 1.2 gives b's pose with no overshoot.
  const float c = engine::Mathf::Clamp01(t);
  return {engine::Vector3::Lerp(a.position, b.position, c), engine::Quaternion::Slerp(a.rotation, b.rotation, c),
          engine::Mathf::Lerp(a.fieldOfView, b.fieldOfView, c)};
}

}  // namespace game
