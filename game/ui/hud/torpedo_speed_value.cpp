/*
 * Passes the player car's speed events to a whole-number label on the same object. The listening_
 * flag pairs one subscription with one unsubscription, so a component destroyed before its start
 * has nothing to undo.
 */
#include "game/ui/hud/torpedo_speed_value.h"

#include "engine/core/game_object.h"
#include "game/data/the.h"

namespace game {

void TorpedoSpeedValue::Start() {
  label_.SetLabel(gameObject().GetComponent<engine::TextLabel>());
  if (listening_) return;
  listening_ = true;
  The::EventManager().PlayerCarSpeedChanged.Subscribe({this, &TorpedoSpeedValue::OnPlayerCarSpeedChanged});
}

void TorpedoSpeedValue::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  The::EventManager().PlayerCarSpeedChanged.Unsubscribe({this, &TorpedoSpeedValue::OnPlayerCarSpeedChanged});
}

}  // namespace game
