/*
 * Reads a camera's pose and field of view, blends two such sets and writes a set back to a camera.
 * Lerp only clamps t and passes it on to LerpUnclamped, which blends position, rotation and field
 * of view separately, so both share one path.
 */
#include "framework/animations/camera_parameters.h"

#include "engine/core/transform.h"
#include "engine/math/scalar.h"

namespace framework {

using engine::Quaternion;
using engine::Vector3;

namespace {
// The normalized blend along the shorter arc, with t as given.
Quaternion BlendUnclamped(Quaternion a, Quaternion b, float t) {
  // A quaternion and its negation are the same rotation. Flipping b on a negative dot avoids the
  // long way round, and keeps the sum from nearly cancelling halfway, which would leave Normalized
  // almost nothing to scale.
  if (Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)}
      .Normalized();
}
}  // namespace

CameraParameters::CameraParameters(const engine::Camera& camera)
    : position(camera.transform().position()),
      rotation(camera.transform().rotation()),
      fieldOfView(camera.fieldOfView()) {}

void CameraParameters::Apply(engine::Camera& camera) const {
  camera.transform().SetPositionAndRotation(position, rotation);
  camera.SetFieldOfView(fieldOfView);
}

CameraParameters CameraParameters::Lerp(const CameraParameters& a, const CameraParameters& b, float t) {
  return LerpUnclamped(a, b, engine::Mathf::Clamp01(t));
}

CameraParameters CameraParameters::LerpUnclamped(const CameraParameters& a, const CameraParameters& b, float t) {
  return {Vector3::LerpUnclamped(a.position, b.position, t), BlendUnclamped(a.rotation, b.rotation, t),
          engine::Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t)};
}

bool operator==(const CameraParameters& a, const CameraParameters& b) {
  return (a.position - b.position).SqrMagnitude() < 1e-10f && Quaternion::Dot(a.rotation, b.rotation) > 0.999999f &&
         a.fieldOfView == b.fieldOfView;
}

}  // namespace framework
