#pragma once
// The sound manager as the player settings' sound output.
namespace game {

// Start-up calls this once after creating the sound manager; the settings then reach the manager
// on every apply. Nothing happens while no manager exists.
void ConnectSoundManagerToSettings();

}  // namespace game
