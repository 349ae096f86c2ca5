/*
 * Plays the configured haptic on a click or on a direct call to PlayHaptic.
 */
#include "framework/ui/play_haptic_on_button_click.h"

#include "sdk/haptics/haptics.h"

namespace framework {

void PlayHapticOnButtonClick::OnPointerClick(engine::PointerEventData&) { PlayHaptic(); }

void PlayHapticOnButtonClick::PlayHaptic() { sdk::Haptics::Play(haptic); }

}  // namespace framework
