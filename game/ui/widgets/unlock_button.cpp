/*
 * Stores the flag and shows one look while hiding the other; either object may be unset.
 */
#include "game/ui/widgets/unlock_button.h"

#include "engine/core/game_object.h"

namespace game {

void UnlockButton::SetState(bool active) {
  isActiveState = active;
  if (activeState) activeState->gameObject().SetActive(active);
  if (inactiveState) inactiveState->gameObject().SetActive(!active);
}

}  // namespace game
