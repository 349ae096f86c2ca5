#pragma once
namespace game {

// Makes the game's sound components known to templates (and their operations callable by name);
// called once at start-up, before templates load.
void RegisterGameSoundComponents();

}  // namespace game
