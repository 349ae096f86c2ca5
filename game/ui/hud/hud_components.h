#pragma once
// Registers the race HUD's component types (and the UI and window types they build on) for
// templates. Registering twice is harmless.
namespace game {

void RegisterHudComponents();

}  // namespace game
