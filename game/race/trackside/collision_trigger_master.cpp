/*
 * Runs the configured effects in turn when the object with the matching name enters the trigger.
 * Each target is optional: a null one is skipped and the rest still run.
 */
#include "game/race/trackside/collision_trigger_master.h"

#include "engine/physics/collider.h"
#include "game/race/trackside/pooled_set_piece.h"

namespace game {

void CollisionTriggerMaster::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name() != TargetTag) return;
  if (TargetAnimator != nullptr) TargetAnimator->Play(TargetClip);
  if (TargetParticle != nullptr) TargetParticle->Play();
  if (TargetRigidBody != nullptr) {
    // A kinematic body ignores forces, so it is released before the explosion pushes it.
    TargetRigidBody->SetIsKinematic(false);
    const engine::Vector3 centre =
        TargetExplosionPosition != nullptr ? TargetExplosionPosition->position() : TargetRigidBody->transform().position();
    TargetRigidBody->AddExplosionForce(ExplosionForcePower, centre, ExplosionForcePower, ExplosionForcePower);
  }
  if (TargetObjectON != nullptr) ShowSetPieceObject(*TargetObjectON);
  if (TargetObjectOFF != nullptr) TargetObjectOFF->SetActive(false);
}

}  // namespace game
