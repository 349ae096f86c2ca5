/*
 * Detaches the object, may give it a starting velocity, and books its retirement, all once in
 * Start.
 */
#include "game/race/trackside/parent_nullifier.h"

#include "game/race/trackside/pooled_set_piece.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

void Parent_Nullifier::Start() {
  // Done first, so that the parent's later moves or destruction do not reach it.
  transform().SetParent(nullptr);
  if (AddImpulse) {
    transform().Rotate({0.0f, 1.0f, 0.0f});
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(transform().up() * -kThrowSpeed);
  }
  RetireSetPieceObject(gameObject(), kLifetime);
}

}  // namespace game
