/*
 * Stores a copy of the prize a bubble stands for, and destroys the bubble destroyDelay after
 * starting its effect.
 */
#include "game/ui/upgrade/prize_buble.h"

#include <string>

#include "engine/core/game_object.h"

namespace game {

void PrizeBuble::BindPrize(const CarUpgradePrize& prize) {
  prize_ = prize;
  if (valueTxt) valueTxt->SetText(std::to_string(prize.Amount));
}

void PrizeBuble::SelfDestroyWithEffect() {
  onDestroy.Invoke();
  engine::Destroy(&gameObject(), destroyDelay);
}

}  // namespace game
