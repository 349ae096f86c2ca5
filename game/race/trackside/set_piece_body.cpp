/*
 * Turns level data into physics components on an object: the body first, if one is asked for, then
 * a single collider. Build takes the starting velocity from the object's transform at that moment,
 * so the object must already be turned the way it should be thrown.
 */
#include "game/race/trackside/set_piece_body.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

engine::Vector3 SetPieceBodyShape::StartVelocity(const engine::Transform& placed) const {
  return placed.TransformDirection(velocity);
}

void SetPieceBodyShape::Build(engine::GameObject& object) const {
  if (body != EBody::None) {
    auto* rigidbody = object.AddComponent<engine::Rigidbody>();
    rigidbody->SetMass(mass);
    rigidbody->SetUseGravity(useGravity);
    rigidbody->SetIsKinematic(body == EBody::Kinematic);
    if (continuous) rigidbody->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    if (body == EBody::Dynamic) rigidbody->SetVelocity(StartVelocity(object.transform()));
  }
  // A radius of 0 or less selects the box, and `size` is read only then.
  if (radius > 0.0f) {
    auto* sphere = object.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetCenter(center);
    sphere->SetIsTrigger(isTrigger);
  } else {
    object.AddComponent<engine::BoxCollider>(size, isTrigger)->SetCenter(center);
  }
}

}  // namespace game
