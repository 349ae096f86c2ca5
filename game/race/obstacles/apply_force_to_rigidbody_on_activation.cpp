/*
 * Packs the push settings into a PhysicsForceApplyParameters on each enable and applies it, unless
 * the body reference is null.
 */
#include "game/race/obstacles/apply_force_to_rigidbody_on_activation.h"

#include "game/race/obstacles/physics_force_apply_parameters.h"

namespace game {

void ApplyForceToRigidbodyOnActivation::OnEnable() {
  if (engine::Rigidbody* body = rigidBody.get())
    PhysicsForceApplyParameters{forceDirection, force, forceMode, applyInLocalSpace}.Apply(*body);
}

}  // namespace game
