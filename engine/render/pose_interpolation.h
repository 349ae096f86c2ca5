#pragma once
// Smooth drawing of objects that move in fixed steps. Physics bodies and the race camera change
// pose 50 times a second while frames come at 60 or 90; drawn at their raw poses they judder.
// With this component on an object, the renderer draws the object and everything below it at
// the pose between the last two fixed steps given by the step fraction accumulator / fixedDeltaTime
// (one step behind the simulation, the usual price of interpolation).
//
// It needs nothing from the code that moves the object: the renderer compares the live pose each
// frame, before the fixed steps and after each of them. After frames with steps it interpolates
// from the pose at the start of the last step to the live pose. A pose changed outside the steps
// (a teleport at the level start or a respawn, a per-frame animation) is taken at once: before
// the steps it becomes the start of the interpolation, after them it is drawn as it is.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class PoseInterpolation final : public Component {
 public:
  PoseInterpolation() = default;

  // Called by the renderer's frame hooks for every enabled interpolation: before the frame's fixed
  // steps and after each step.
  static void RecordBeforeSteps();
  static void RecordAfterStep();

  // Called by the renderer once per frame: `steps` fixed steps ran this frame and `stepFraction`
  // (0..1) of the next one has passed.
  void Advance(int steps, float stepFraction);

  // The world pose to draw this frame (valid after Advance).
  Vector3 drawPosition() const { return drawPosition_; }
  Quaternion drawRotation() const { return drawRotation_; }
  // Moves the live world pose of this object (and its subtree) onto the drawn one.
  const Matrix4x4& correction() const { return correction_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<PoseInterpolation*>& Enabled();

  bool hasPose_ = false;
  bool recordedBeforeSteps_ = false, recordedAfterStep_ = false;
  Vector3 beforeStepsPosition_, afterStepPosition_;
  Quaternion beforeStepsRotation_, afterStepRotation_;
  Vector3 previousPosition_, currentPosition_, drawPosition_;
  Quaternion previousRotation_, currentRotation_, drawRotation_;
  Matrix4x4 correction_ = Matrix4x4::identity;
};

}  // namespace engine
