/*
 * Applies interpolated values to a transform: CurveValueAnimation is the common base, and each
 * class here overrides WriteValue to put the value it is handed on Target(). The movement and
 * rotation classes also choose between local and world space, through a flag that their extra
 * Start overloads store before forwarding to the inherited Start. The scale class builds its
 * interpolation data from plain numbers instead.
 */
#pragma once
// Transform animations: position, rotation, both at once, and scale.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/animations/lerp_by_curve_animation_base.h"

namespace framework {

// The using-declaration for Start is needed because the overloads declared here would otherwise
// hide the inherited ones, which they call themselves.
class MovementAnimation : public CurveValueAnimation<engine::Transform, engine::Vector3> {
 public:
  using CurveValueAnimation::CurveValueAnimation;
  using CurveValueAnimation::Start;

  void Start(float time, LerpableDataPtr<engine::Vector3> lerpData, bool animateLocal, IUpdater& updater,
             bool registerToTracker) {
    // Stored before the base Start is called, so that whatever is written from then on already
    // goes to the chosen space.
    animateLocalPosition = animateLocal;
    Start(time, std::move(lerpData), updater, registerToTracker);
  }
  void Start(float time, engine::AnimationCurve curve, LerpableDataPtr<engine::Vector3> lerpData, bool animateLocal,
             IUpdater& updater, bool registerToTracker) {
    animateLocalPosition = animateLocal;
    Start(time, std::move(curve), std::move(lerpData), updater, registerToTracker);
  }

 protected:
  void WriteValue(const engine::Vector3& position) override {
    if (animateLocalPosition)
      Target().SetLocalPosition(position);
    else
      Target().SetPosition(position);
  }

 private:
  // World space by default. The inherited Start overloads do not touch this flag, so after a local
  // animation they keep writing local positions until a call passes animateLocal again.
  bool animateLocalPosition = false;
};

// Follows the same scheme as MovementAnimation, with quaternions: the space is stored first, then
// the inherited Start takes over.
class RotationAnimation : public CurveValueAnimation<engine::Transform, engine::Quaternion> {
 public:
  using CurveValueAnimation::CurveValueAnimation;
  using CurveValueAnimation::Start;

  void Start(float time, LerpableDataPtr<engine::Quaternion> lerpableData, bool animateLocal, IUpdater& updater,
             bool registerToTracker) {
    isLocal = animateLocal;
    Start(time, std::move(lerpableData), updater, registerToTracker);
  }
  void Start(float time, engine::AnimationCurve curve, LerpableDataPtr<engine::Quaternion> lerpableData,
             bool animateLocal, IUpdater& updater, bool registerToTracker) {
    isLocal = animateLocal;
    Start(time, std::move(curve), std::move(lerpableData), updater, registerToTracker);
  }

 protected:
  void WriteValue(const engine::Quaternion& rotation) override {
    if (isLocal)
      Target().SetLocalRotation(rotation);
    else
      Target().SetRotation(rotation);
  }

 private:
  // Keeps the last animateLocal passed in; the inherited Start overloads leave it as it is.
  bool isLocal = false;
};

// Position and rotation go to the transform in a single call, in world space; there is no local
// variant.
class PositionAndRotationAnimation : public CurveValueAnimation<engine::Transform, PositionAndRotationData> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const PositionAndRotationData& pose) override {
    Target().SetPositionAndRotation(pose.position, pose.rotation);
  }
};

class ScaleAnimation : public CurveValueAnimation<engine::Transform, engine::Vector3> {
 public:
  using CurveValueAnimation::CurveValueAnimation;
  using CurveValueAnimation::Start;

  // Also dropped while the target's object is inactive in the scene.
  bool CanBeRemovedFromUpdate() const override {
    // The target is tested before its object is asked for, as it may be null here.
    return CurveValueAnimation::CanBeRemovedFromUpdate() || (target && !target->gameObject().activeInHierarchy());
  }

  // Uniform scales: from startScale to targetScale times (1, 1, 1), linear.
  void Start(float time, float startScale, float targetScale, IUpdater& updater, bool registerToTracker) {
    // For example, 0.5 and 2 run from (0.5, 0.5, 0.5) to (2, 2, 2).
    Start(time, LerpDataExtensions::GetLerpToData(engine::Vector3::one * startScale, engine::Vector3::one * targetScale),
          updater, registerToTracker);
  }
  // From the current local scale.
  void Start(float time, float targetScale, IUpdater& updater, bool registerToTracker) {
    // The starting scale is read from Target() during this call, so the target has to be set
    // beforehand.
    Start(time, LerpToScale(targetScale), updater, registerToTracker);
  }
  void Start(float time, engine::AnimationCurve curve, float targetScale, IUpdater& updater, bool registerToTracker) {
    Start(time, std::move(curve), LerpToScale(targetScale), updater, registerToTracker);
  }

 protected:
  void WriteValue(const engine::Vector3& scale) override { Target().SetLocalScale(scale); }

 private:
  LerpableDataPtr<engine::Vector3> LerpToScale(float targetScale) const {
    // The current scale may differ per axis while the goal is uniform: from (1, 2, 1) with a
    // targetScale of 3, x and z grow by 2 and y by 1.
    return LerpDataExtensions::GetLerpToData(Target().localScale(), engine::Vector3::one * targetScale);
  }
};

}  // namespace framework
