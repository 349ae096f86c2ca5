#pragma once
// Rigid-body animations: moves the physics engine interpolates at its next step.
#include "engine/physics/rigidbody.h"
#include "framework/animations/lerp_by_curve_animation_base.h"

namespace framework {

class RigidBodyPositionAndRotationAnimation : public CurveValueAnimation<engine::Rigidbody, PositionAndRotationData> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const PositionAndRotationData& pose) override {
    Target().MovePosition(pose.position);
    Target().MoveRotation(pose.rotation);
  }
};

// A kinematic body is moved by the physics step; any other body is placed directly.
class RigidbodyMovementAnimation : public CurveValueAnimation<engine::Rigidbody, engine::Vector3> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const engine::Vector3& position) override {
    if (Target().isKinematic())
      Target().MovePosition(position);
    else
      Target().SetPosition(position);
  }
};

class RigidbodyRotationAnimation : public CurveValueAnimation<engine::Rigidbody, engine::Quaternion> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const engine::Quaternion& rotation) override { Target().MoveRotation(rotation); }
};

}  // namespace framework
