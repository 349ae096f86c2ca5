/*
 * Logs one line on a collision with an object tagged Player and changes nothing else.
 */
#include "game/race/trackside/material_offer.h"

#include "engine/core/log.h"

namespace game {

void MaterialOffer::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.tag() == "Player") engine::Log::Info("wtf");
}

}  // namespace game
