/*
 * Reacts to the first collider tagged Rocket: it frees the body, pushes it, books the delayed
 * object and retires the block. The flag set on entry keeps later rockets from starting this
 * again.
 */
#include "game/race/trackside/ice_kaboomer.h"

#include "game/race/trackside/pooled_set_piece.h"

#include "engine/physics/collider.h"

namespace game {

void Ice_Kaboomer::Start() { rb = GetComponent<engine::Rigidbody>(); }

void Ice_Kaboomer::OnTriggerEnter(engine::Collider& other) {
  if (explosionIsTriggered || !other.gameObject().CompareTag("Rocket")) return;
  explosionIsTriggered = true;
  if (rb != nullptr) {
    rb->SetIsKinematic(false);
    const engine::Vector3 centre = expPos != nullptr ? expPos->position() : transform().position();
    rb->AddExplosionForce(expF, centre, expRad, upMod);
  }
  // A delayTime of 0 books nothing; the default 2.2 s falls before retirement at 3 s, and parking
  // cancels calls still pending.
  if (delayTime != 0.0f) Invoke("ActivateDelayedObject", delayTime);
  transform().SetParent(nullptr);
  RetireSetPieceObject(gameObject(), destroyTimer);
}

void Ice_Kaboomer::ActivateDelayedObject() {
  if (delayedObject != nullptr) delayedObject->SetActive(true);
}

}  // namespace game
