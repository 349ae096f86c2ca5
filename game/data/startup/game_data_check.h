#pragma once
// What the game cannot start without: its level cycle with every level's baked track, the
// player's car catalogue and its sounds. A game that finds none of it (started from a build that
// lost its assets, or an install without them) says so instead of running with nothing to race.
#include "engine/resources/resource_store.h"

namespace game {

// True when everything is there; otherwise one error line naming what is missing and where the
// game looked, and false.
bool CheckGameData(engine::ResourceStore& store);

}  // namespace game
