#include "engine/render/pose_interpolation.h"

#include "engine/core/transform.h"

namespace engine {

void PoseInterpolation::Advance(int steps, float stepFraction) {
  const Vector3 livePosition = transform().position();
  const Quaternion liveRotation = transform().rotation();
  if (!hasPose_ || (steps == 0 && (livePosition != currentPosition_ || liveRotation != currentRotation_))) {
    previousPosition_ = currentPosition_ = livePosition;
    previousRotation_ = currentRotation_ = liveRotation;
    hasPose_ = true;
  } else if (steps > 0) {
    // Several steps in one frame: the start of the last one lies on the way, assuming steady motion.
    const float startOfLast = static_cast<float>(steps - 1) / static_cast<float>(steps);
    previousPosition_ = Vector3::LerpUnclamped(currentPosition_, livePosition, startOfLast);
    previousRotation_ = Quaternion::SlerpUnclamped(currentRotation_, liveRotation, startOfLast);
    currentPosition_ = livePosition;
    currentRotation_ = liveRotation;
  }
  const float t = Mathf::Clamp01(stepFraction);
  drawPosition_ = Vector3::LerpUnclamped(previousPosition_, currentPosition_, t);
  drawRotation_ = Quaternion::SlerpUnclamped(previousRotation_, currentRotation_, t);
  correction_ = Matrix4x4::TRS(drawPosition_, drawRotation_, Vector3::one) *
                Matrix4x4::TRS(livePosition, liveRotation, Vector3::one).Inverse();
}

}  // namespace engine
