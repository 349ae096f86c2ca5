/*
 * Steps two behaviours together and writes their mix to the camera until the time is up. Start and
 * Stop pair the layer and LevelCleared subscriptions, with isActive as the guard that keeps each
 * pair matched.
 */
#include "game/flow/camera/camera_behaviours_blending_animation.h"

#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "game/data/events/event_manager.h"

namespace game {

void CameraBehavioursBlendingAnimation::Start(std::shared_ptr<CameraBehaviourBase> fromBehaviour,
                                              std::shared_ptr<CameraBehaviourBase> toBehaviour, engine::Camera* target,
                                              float time, engine::AnimationCurve curve, framework::EUpdateLayer layer,
                                              Action completion) {
  if (isActive) return;
  from = std::move(fromBehaviour);
  to = std::move(toBehaviour);
  camera = target;
  animationTime = time;
  animationCurve = std::move(curve);
  updateLayer = layer;
  completionCallback = std::move(completion);
  // Each behaviour gets its camera before Enable, which may read the starting pose from it.
  from->SetCamera(target);
  from->Enable(true);
  to->SetCamera(target);
  to->Enable(true);
  timer = 0.0f;
  framework::AddToUpdate(updateLayer, this);
  isActive = true;
  EventManager::Instance().LevelCleared.Subscribe({this, &CameraBehavioursBlendingAnimation::Stop});
}

void CameraBehavioursBlendingAnimation::Stop() {
  if (!isActive) return;
  completionCallback = nullptr;
  isActive = false;
  // At the end of the run the layers may already be gone.
  if (framework::UpdateLayersManager::Instance() != nullptr) framework::RemoveFromUpdate(updateLayer, this);
  EventManager::Instance().LevelCleared.Unsubscribe({this, &CameraBehavioursBlendingAnimation::Stop});
}

void CameraBehavioursBlendingAnimation::UpdateObject(float deltaTime) {
  // With a blend time of 2 and the timer at 0.5, the curve is read at 0.25.
  timer += deltaTime;
  // A blend of no length is at its end from the first step.
  const float t = animationCurve.Evaluate(animationTime > 0.0f ? timer / animationTime : 1.0f);
  const CameraData a = from->CalculateCameraData(deltaTime);
  const CameraData b = to->CalculateCameraData(deltaTime);
  CameraData::Lerp(a, b, t).Apply(camera.Checked());
  // The last mix is already on the camera when the completion runs.
  if (timer < animationTime) return;
  if (completionCallback) {
    // A copy is called because the completion may stop this blend, and Stop clears the stored
    // callback while it would still be running.
    const Action completion = completionCallback;
    completion();
  }
  // Does nothing if the completion has already stopped the blend.
  Stop();
}

}  // namespace game
