/*
 * Draws each object between its last two step poses. In a frame the recorders note the live pose
 * before the steps and after each one, then Advance compares those records with the live pose,
 * picks the two ends and blends them. The records serve one frame only, and the blended pose is
 * never written back to the transform.
 */
#include "engine/render/pose_interpolation.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

std::vector<PoseInterpolation*>& PoseInterpolation::Enabled() {
  static std::vector<PoseInterpolation*> enabled;
  return enabled;
}

void PoseInterpolation::OnEnable() {
  // Makes the next Advance take the live pose as it is, instead of sliding from where the object
  // was when disabled.
  hasPose_ = false;
  recordedBeforeSteps_ = recordedAfterStep_ = false;
  Enabled().push_back(this);
}

void PoseInterpolation::OnDisable() {
  // The list holds raw pointers, so a component must leave it before it goes away.
  std::vector<PoseInterpolation*>& enabled = Enabled();
  enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

void PoseInterpolation::RecordBeforeSteps() {
  for (PoseInterpolation* p : Enabled()) {
    p->beforeStepsPosition_ = p->transform().position();
    p->beforeStepsRotation_ = p->transform().rotation();
    p->recordedBeforeSteps_ = true;
    p->recordedAfterStep_ = false;
  }
}

void PoseInterpolation::RecordAfterStep() {
  for (PoseInterpolation* p : Enabled()) {
    // Each step overwrites the last, so Advance sees the pose after the final one.
    p->afterStepPosition_ = p->transform().position();
    p->afterStepRotation_ = p->transform().rotation();
    p->recordedAfterStep_ = true;
  }
}

void PoseInterpolation::Advance(int steps, float stepFraction) {
  const Vector3 livePosition = transform().position();
  const Quaternion liveRotation = transform().rotation();
  // A live pose that differs from the one after the last step was set by other code, such as a
  // teleport.
  const bool movedAfterSteps =
      steps > 0 && recordedAfterStep_ && (livePosition != afterStepPosition_ || liveRotation != afterStepRotation_);
  if (!hasPose_ || movedAfterSteps ||
      (steps == 0 && (livePosition != currentPosition_ || liveRotation != currentRotation_))) {
    // With both ends equal, the step fraction has no effect and the object is drawn exactly at its
    // live pose.
    previousPosition_ = currentPosition_ = livePosition;
    previousRotation_ = currentRotation_ = liveRotation;
    hasPose_ = true;
  } else if (steps > 0) {
    // Moved between the last frame and the steps: the steps start from there.
    if (recordedBeforeSteps_) {
      currentPosition_ = beforeStepsPosition_;
      currentRotation_ = beforeStepsRotation_;
    }
    // Several steps in one frame: the start of the last one lies on the way, assuming steady motion.
    const float startOfLast = static_cast<float>(steps - 1) / static_cast<float>(steps);
    // For 3 steps from x = 0 to 3 the fraction is 2/3, so the last step starts at 2 and a step
    // fraction of 0.5 draws 2.5.
    previousPosition_ = Vector3::LerpUnclamped(currentPosition_, livePosition, startOfLast);
    previousRotation_ = Quaternion::SlerpUnclamped(currentRotation_, liveRotation, startOfLast);
    currentPosition_ = livePosition;
    currentRotation_ = liveRotation;
  }
  // Cleared so that a later frame without records does not use these.
  recordedBeforeSteps_ = recordedAfterStep_ = false;
  const float t = Mathf::Clamp01(stepFraction);
  drawPosition_ = Vector3::LerpUnclamped(previousPosition_, currentPosition_, t);
  drawRotation_ = Quaternion::SlerpUnclamped(previousRotation_, currentRotation_, t);
  // Undoes the live pose, then applies the drawn one: live at 3 and drawn at 2.5 without rotation
  // gives a shift of -0.5. Unit scale on both sides leaves the object's own scale alone.
  correction_ = Matrix4x4::TRS(drawPosition_, drawRotation_, Vector3::one) *
                Matrix4x4::TRS(livePosition, liveRotation, Vector3::one).Inverse();
}

}  // namespace engine
