/*
 * Applies activation to each referenced blinker or rigid body, passing over null references so
 * that a missing part does not stop the others.
 */
#include "game/race/obstacles/obstacle_activation_behaviours.h"

namespace game {

void ObstacleBlinkingActivationBehaviour::ActivateInternal() {
  for (const auto& blinker : blinkers)
    if (framework::RendererBlinker* b = blinker.get()) b->StartBlinking();
}

void ObstacleBlinkingActivationBehaviour::DeactivateInternal() {
  for (const auto& blinker : blinkers)
    if (framework::RendererBlinker* b = blinker.get()) b->Stop();
}

void ObstaclePhysicsActivationBehaviour::ActivateInternal() {
  for (const auto& body : rigidbodies)
    if (engine::Rigidbody* rigidbody = body.get()) rigidbody->SetIsKinematic(false);
}

void ApplyPhysicsForceObstacleActivationBehaviour::ActivateInternal() {
  // Must come before the push: a kinematic body does not respond to forces, so the order decides
  // whether the push has an effect.
  ObstaclePhysicsActivationBehaviour::ActivateInternal();
  for (const auto& body : rigidbodies)
    if (engine::Rigidbody* rigidbody = body.get()) forceApplyParameters.Apply(*rigidbody);
}

}  // namespace game
