#include "game/flow/camera/camera_offset.h"

#include "engine/math/scalar.h"

namespace game::CameraOffset {

using engine::Quaternion;
using engine::Vector3;

Quaternion Rotation(const CameraOffsetData& data) { return Quaternion::AngleAxis(data.xAngle, Vector3::right); }

CameraOffsetData Lerp(const CameraOffsetData& a, const CameraOffsetData& b, float t) {
  return {Vector3::Lerp(a.offset, b.offset, t), engine::Mathf::Lerp(a.xAngle, b.xAngle, t)};
}

Pose RelativeToTransform(const engine::Transform& target, const CameraOffsetData& data) {
  // The heading alone: a target nosing up a slope must not tip the camera.
  const Vector3 heading = Vector3::ProjectOnPlane(target.forward(), Vector3::up);
  return {target.TransformPoint(data.offset), Quaternion::LookRotation(heading, Vector3::up) * Rotation(data)};
}

}  // namespace game::CameraOffset
