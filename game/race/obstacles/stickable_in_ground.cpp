/*
 * Finds the road height once with a downward ray, then compares the object's height with it on
 * each physics update until it lands. Landing ends the updates.
 */
#include "game/race/obstacles/stickable_in_ground.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "framework/update/update_layer_extensions.h"
#include "game/race/track/raycast_masks_and_layers.h"

namespace game {

void StickableInGround::OnEnable() {
  const engine::Vector3 origin = transform().position() + engine::Vector3::up * stickInPointYOffset;
  engine::RaycastHit hit;
  // Without a hit the collider is left as it was and no updates start, so the object never
  // settles.
  if (!engine::Physics::Raycast(origin, engine::Vector3::down, hit, kGroundSearchDistance, RaycastMasksAndLayers::RoadLayerMask())) {
    engine::Log::Error("Can't find ground under StickableInGround!");
    return;
  }
  groundHeight_ = hit.point.y;
  if (engine::Collider* collider = colliderToToggle.get()) collider->SetEnabled(false);
  framework::AddToUpdate(*this, framework::EUpdateLayer::Physics);
}

void StickableInGround::OnDisable() {
  // Landing or a failed ray leaves it unregistered already.
  if (IsRegistered()) framework::RemoveFromUpdate(*this, framework::EUpdateLayer::Physics);
}

void StickableInGround::UpdateObject(float) {
  engine::Vector3 position = transform().position();
  // With offset -0.5 and ground at 2, it waits until y is 2.5 or less; the clamp below then sets
  // exactly 2.5.
  if (groundHeight_ < position.y + stickInPointYOffset) return;
  framework::RemoveFromUpdate(*this, framework::EUpdateLayer::Physics);
  if (clampYPosition) {
    position.y = groundHeight_ - stickInPointYOffset;
    transform().SetPosition(position);
  }
  if (engine::Rigidbody* body = objectRigidbody.get()) body->SetIsKinematic(true);
  if (engine::Collider* collider = colliderToToggle.get()) collider->SetEnabled(true);
}

}  // namespace game
