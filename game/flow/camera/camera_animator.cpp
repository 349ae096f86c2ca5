/*
 * Moves the camera by three routes: a direct write, a timed animation of the whole pose, or a
 * behaviour that may be blended in from another. The direct and timed routes stop the running pose
 * animation first, and drop the current behaviour when asked to, so that two writers don't
 * compete. Timed moves meet in StartPoseAnimation, which starts from the camera's present pose.
 * Init has to run before a pose animation can start; OnCreate sees to that.
 */
#include "game/flow/camera/camera_animator.h"

#include "engine/core/transform.h"
#include "framework/animations/lerp_data.h"
#include "framework/animations/transform_animations.h"
#include "framework/update/update_layer_extensions.h"
#include "game/flow/camera/camera_offset.h"

namespace game {

using framework::EUpdateLayer;

void CameraAnimator::OnCreate() {
  ComponentWithStaticReference::OnCreate();
  Init();
}

// Runs its body once, from OnCreate or from an earlier call to SetFov or SetupCameraToPosition. A
// camera already set through visit is kept; otherwise it is looked up on the same object.
void CameraAnimator::Init() {
  if (inited) return;
  if (!cameraComponent_) cameraComponent_ = GetComponent<engine::Camera>();
  cameraParametersAnimation = std::make_unique<framework::CameraParametersAnimation>(cameraComponent_.get());
  m_CurrentPositionType = ECameraPosition::StartScreen;
  inited = true;
}

void CameraAnimator::SetFov(float fov) {
  Init();
  CheckedCamera().SetFieldOfView(fov);
}

bool CameraAnimator::RenderEnabled() const { return CheckedCamera().enabled(); }
void CameraAnimator::SetRenderEnabled(bool enabled) { CheckedCamera().SetEnabled(enabled); }

void CameraAnimator::SetCameraPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation,
                                                  bool clearCameraBehaviour) {
  // A pose animation left running would overwrite the new pose on its next step.
  StopAnimation();
  if (clearCameraBehaviour) ClearCameraBehaviour();
  CheckedCamera().transform().SetPositionAndRotation(position, rotation);
}

void CameraAnimator::StopAnimation() {
  // The null test covers calls made before Init. The position type is reset only when a move is
  // really cut short, so stopping an idle camera keeps its type.
  if (!cameraParametersAnimation || !cameraParametersAnimation->IsActive()) return;
  m_CurrentPositionType = ECameraPosition::None;
  cameraParametersAnimation->Stop();
}

void CameraAnimator::ClearCameraBehaviour() {
  if (!currentCameraBehaviour) return;
  // The behaviour is shared, so dropping the pointer may not destroy it; Disable is what tells it
  // to stop.
  currentCameraBehaviour->Disable();
  currentCameraBehaviour = nullptr;
}

void CameraAnimator::StartPoseAnimation(const framework::CameraParameters& target, float time,
                                        const engine::AnimationCurve& curve) {
  // The start is read from the camera now, so a new move sets out from wherever the last one left
  // it.
  auto lerp = std::make_shared<framework::CameraParametersLerpableData>(framework::CameraParameters(CheckedCamera()), target);
  cameraParametersAnimation->Start(time, curve, std::move(lerp), framework::GetUpdater(EUpdateLayer::Animations), true);
}

void CameraAnimator::SetupCameraByParameters(const framework::CameraParameters& cameraParameters, float transitionTime) {
  ClearCameraBehaviour();
  StopAnimation();
  // Holds the goal of the move from its start, not the pose reached so far.
  currentPositionParameters_ = cameraParameters;
  StartPoseAnimation(cameraParameters, transitionTime, animationCurve);
}

void CameraAnimator::SetCameraRelativeToTransform(const engine::Transform& target,
                                                  const CameraOffsetData& cameraOffsetData, bool animate,
                                                  bool clearCameraBehaviour) {
  // The pose is worked out once, so the camera does not follow the target if it moves afterwards.
  const CameraOffset::Pose pose = CameraOffset::RelativeToTransform(target, cameraOffsetData);
  if (animate)
    MoveCameraToCustomPosition(pose.position, pose.rotation, cameraAnimationTime, animationCurve, clearCameraBehaviour);
  else
    SetCameraPositionAndRotation(pose.position, pose.rotation, clearCameraBehaviour);
}

void CameraAnimator::BlendCameraRelativeToTransform(const engine::Transform& target,
                                                    const CameraOffsetData& cameraOffsetDataStart,
                                                    const CameraOffsetData& cameraOffsetDataFinish, float transitionTime,
                                                    const engine::AnimationCurve& transitionCurve) {
  const CameraOffset::Pose start = CameraOffset::RelativeToTransform(target, cameraOffsetDataStart);
  const CameraOffset::Pose finish = CameraOffset::RelativeToTransform(target, cameraOffsetDataFinish);
  // The jump has to come first, because the move that follows takes its start from the camera.
  SetCameraPositionAndRotation(start.position, start.rotation, true);
  MoveCameraToCustomPosition(finish.position, finish.rotation, transitionTime, transitionCurve, true);
}

void CameraAnimator::MoveCameraToCustomPosition(engine::Vector3 position, engine::Quaternion rotation, float time,
                                                const engine::AnimationCurve& curve, bool clearCameraBehaviour) {
  if (clearCameraBehaviour) ClearCameraBehaviour();
  // Set here as well because StopAnimation leaves the type alone when nothing is running, and a
  // custom pose matches no named position.
  m_CurrentPositionType = ECameraPosition::None;
  StopAnimation();
  // Taking the present field of view as the goal makes both ends equal, so the shared whole-pose
  // animation leaves it unchanged.
  const framework::CameraParameters target(position, rotation, CheckedCamera().fieldOfView());
  StartPoseAnimation(target, time, curve);
  currentPositionParameters_ = target;
}

void CameraAnimator::MoveCameraToCustomPosition(engine::Vector3 position, engine::Quaternion rotation,
                                                bool clearCameraBehaviour) {
  MoveCameraToCustomPosition(position, rotation, cameraAnimationTime, animationCurve, clearCameraBehaviour);
}

// The current behaviour is disabled before the blend starts, since it can be the same object as
// `from`, which Start enables again in calculate-only mode. In the other order the blend would
// lose its source.
void CameraAnimator::BlendCameraBehaviours(BehaviourPtr from, BehaviourPtr to, float blendingTime,
                                           const engine::AnimationCurve& curve) {
  // The behaviour stays named as current until the blend ends.
  if (currentCameraBehaviour) currentCameraBehaviour->Disable();
  // Stopping drops the old blend's completion, so its target can't become current later on.
  if (currentCameraBlending) currentCameraBlending->Stop();
  currentCameraBlending = std::make_unique<CameraBehavioursBlendingAnimation>();
  currentCameraBlending->Start(std::move(from), to, cameraComponent_.get(), blendingTime, curve, EUpdateLayer::Physics,
                               [this, to] {
                                 // Start left `to` in calculate-only mode; switching that off lets
                                 // it write the camera itself from here on.
                                 currentCameraBehaviour = to;
                                 to->ToggleCalculateOnlyMode(false);
                               });
}

// Needs a behaviour that is not null. The camera is given before Enable because a behaviour may
// read it there, as CameraStaticBehaviour does.
void CameraAnimator::SetCameraBehaviour(BehaviourPtr cameraBehaviour) {
  if (currentCameraBehaviour) currentCameraBehaviour->Disable();
  if (currentCameraBlending) currentCameraBlending->Stop();
  currentCameraBehaviour = std::move(cameraBehaviour);
  currentCameraBehaviour->SetCamera(cameraComponent_.get());
  currentCameraBehaviour->Enable(false);
}

void CameraAnimator::SetupCameraToPosition(ECameraPosition cameraPosition) {
  Init();
  // A repeated type does nothing, not even drop the behaviour. Since Init sets StartScreen, a
  // first request for StartScreen returns here.
  if (cameraPosition == m_CurrentPositionType) return;
  ClearCameraBehaviour();
  m_CurrentPositionType = cameraPosition;
}

// Uses an animation object of its own, so StopAnimation does not end it. Without the default curve
// the turn is linear in time.
void CameraAnimator::AnimateRotation(engine::Quaternion targetRotation, float time, bool useDefaultCurve) {
  engine::Transform& transform = CheckedCamera().transform();
  auto rotation = std::make_shared<framework::RotationAnimation>(&transform);
  rotation->Start(time, useDefaultCurve ? animationCurve : engine::AnimationCurve::LinearZeroToOne(),
                  framework::LerpDataExtensions::GetLerpToData(transform.rotation(), targetRotation), false,
                  framework::GetUpdater(EUpdateLayer::Animations), true);
}

// Starts from the present field of view. On the linear curve, going from 60 to 40 passes 50 at
// half the time. Like the rotation, it is out of StopAnimation's reach.
void CameraAnimator::AnimateFov(float targetFov, float time, bool useDefaultCurve) {
  engine::Camera& camera = CheckedCamera();
  auto fov = std::make_shared<framework::CameraFovAnimation>(&camera);
  fov->Start(time, useDefaultCurve ? animationCurve : engine::AnimationCurve::LinearZeroToOne(),
             framework::LerpDataExtensions::GetLerpToData(camera.fieldOfView(), targetFov),
             framework::GetUpdater(EUpdateLayer::Animations), true);
}

}  // namespace game
