/*
 * Adds direction times force along the body's own axes or the world's; direction is not
 * normalised, so its length scales the push.
 */
#include "game/race/trackside/physics_force_apply_parameters.h"

namespace game {

void PhysicsForceApplyParameters::Apply(engine::Rigidbody& rigidbody) const {
  const engine::Vector3 push = direction * force;
  if (applyInLocalSpace) {
    rigidbody.AddRelativeForce(push, forceMode);
  } else {
    rigidbody.AddForce(push, forceMode);
  }
}

}  // namespace game
