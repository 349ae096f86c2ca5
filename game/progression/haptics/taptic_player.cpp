/*
 * Hands the component's configured haptic to the haptics package and makes Play callable by name
 * from templates.
 */
#include "game/progression/haptics/taptic_player.h"

#include "engine/resources/template_fields.h"
#include "sdk/haptics/haptics.h"

namespace game {

void TapticPlayer::Play() { sdk::Haptics::Play(haptic); }

void RegisterTapticPlayer() {
  engine::RegisterTemplateComponent<TapticPlayer>("TapticPlayer").Operation("Play", &TapticPlayer::Play);
}

}  // namespace game
