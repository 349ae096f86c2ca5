#pragma once
// The one writer of the race camera's pose. It places the camera at once, animates it to a pose
// (on the Animations layer, counted by the animations tracker so the race flow can wait for it), or
// hands it to a camera behaviour that writes it every physics step. Going from one behaviour to the
// next is a blend of the two.
#include <memory>

#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "framework/animations/camera_animations.h"
#include "framework/animations/camera_parameters.h"
#include "framework/pools/component_with_static_reference.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/flow/camera/camera_behaviour_base.h"
#include "game/flow/camera/camera_behaviours_blending_animation.h"

namespace game {

enum class ECameraPosition { None = 0, StartScreen = 1, LevelCompleted = 2 };

class CameraAnimator final : public framework::ComponentWithStaticReference<CameraAnimator> {
 public:
  using BehaviourPtr = std::shared_ptr<CameraBehaviourBase>;

  void SetFov(float fov);
  // The camera component's enabled flag (screens that draw their own preview switch it off).
  bool RenderEnabled() const;
  void SetRenderEnabled(bool enabled);

  void SetCameraPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation, bool clearCameraBehaviour);
  // Without the completion event.
  void StopAnimation();
  void ClearCameraBehaviour();
  // Drops the behaviour and animates the whole pose, field of view included (the finish pose).
  void SetupCameraByParameters(const framework::CameraParameters& cameraParameters, float transitionTime);
  void SetCameraRelativeToTransform(const engine::Transform& target, const CameraOffsetData& cameraOffsetData,
                                    bool animate, bool clearCameraBehaviour);
  // Both poses from the target as it is now; the camera jumps to the first and moves to the second.
  void BlendCameraRelativeToTransform(const engine::Transform& target, const CameraOffsetData& cameraOffsetDataStart,
                                      const CameraOffsetData& cameraOffsetDataFinish, float transitionTime,
                                      const engine::AnimationCurve& transitionCurve);
  // Position and rotation only: the field of view stays.
  void MoveCameraToCustomPosition(engine::Vector3 position, engine::Quaternion rotation, float time,
                                  const engine::AnimationCurve& curve, bool clearCameraBehaviour);
  void MoveCameraToCustomPosition(engine::Vector3 position, engine::Quaternion rotation, bool clearCameraBehaviour);
  // `to` becomes current, writing the camera itself, when the blend completes.
  void BlendCameraBehaviours(BehaviourPtr from, BehaviourPtr to, float blendingTime,
                             const engine::AnimationCurve& animationCurve);
  // At once, no blend: the behaviour writes the camera from its next step.
  void SetCameraBehaviour(BehaviourPtr cameraBehaviour);

  ECameraPosition CurrentPositionType() const { return m_CurrentPositionType; }
  // Only forgets the behaviour and records the type; the camera is not moved.
  void SetupCameraToPosition(ECameraPosition cameraPosition);
  // Further animations on top of whatever else moves the camera.
  void AnimateRotation(engine::Quaternion targetRotation, float time, bool useDefaultCurve);
  void AnimateFov(float targetFov, float time, bool useDefaultCurve);

  const BehaviourPtr& currentBehaviour() const { return currentCameraBehaviour; }
  const CameraBehavioursBlendingAnimation* currentBlending() const { return currentCameraBlending.get(); }
  const framework::CameraParameters& currentPositionParameters() const { return currentPositionParameters_; }
  engine::Camera* cameraComponent() const { return cameraComponent_.get(); }

  template <class V>
  void visit(V& v) {
    v("cameraComponent", cameraComponent_);
    v("animationCurve", animationCurve);
    v("cameraAnimationTime", cameraAnimationTime);
  }

  // The default curve and time of animated moves.
  engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float cameraAnimationTime = 1.0f;

 protected:
  void OnCreate() override;

 private:
  void Init();
  void StartPoseAnimation(const framework::CameraParameters& target, float time, const engine::AnimationCurve& curve);
  engine::Camera& CheckedCamera() const { return cameraComponent_.Checked(); }

  engine::Ref<engine::Camera> cameraComponent_;
  framework::CameraParameters currentPositionParameters_;
  std::unique_ptr<framework::CameraParametersAnimation> cameraParametersAnimation;
  BehaviourPtr currentCameraBehaviour;
  std::unique_ptr<CameraBehavioursBlendingAnimation> currentCameraBlending;
  bool inited = false;
  ECameraPosition m_CurrentPositionType = ECameraPosition::None;
};

}  // namespace game
