/*
 * A tagged collision sets Collide and books Destroy after Delay; an untagged one clears the flag,
 * so a call already pending then does nothing.
 */
#include "game/race/trackside/destroy_by_collide.h"

#include "game/race/trackside/pooled_set_piece.h"

namespace game {

void Destroy_by_Collide::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.tag() != collider_tagname) {
    Collide = false;
    return;
  }
  Collide = true;
  if (!destroySelf) collisionObjects.emplace_back(&collision.gameObject());
  Invoke("Destroy", Delay);
}

void Destroy_by_Collide::Destroy() {
  if (!Collide) return;
  if (destroySelf) {
    RetireSetPieceObject(gameObject());
    return;
  }
  // An entry may have gone during the delay, so each is tested.
  for (const engine::Ref<engine::GameObject>& object : collisionObjects)
    if (object != nullptr) RetireSetPieceObject(*object);
}

}  // namespace game
