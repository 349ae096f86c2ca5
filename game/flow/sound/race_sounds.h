#pragma once
// The race's sounds made ready while the level loads: a clip first played mid-race would be read
// from its file in that frame, and a sound starting while every pooled one is busy would make a
// new object.

namespace game {

// Loads the clips the race plays (engine, cars, obstacles, effects, the race's and the windows'
// cues, the race theme; not the menu music) and fills the sound pool for a full field. Nothing
// without a sound manager.
void PrepareRaceSounds();

}  // namespace game
