#pragma once
// The sky of a dressed level: its authored sky colour overhead fading to a paler horizon (the fog's
// colour on foggy levels), clouds and a range of distant hills tinted from the level's ground and
// shaped by its name, so every level has its own skyline. Boss levels get an arena's evening: a
// deep violet sky over a glowing red horizon and dark hills.
#include "game/data/catalogues/level_config.h"
#include "game/race/track/level_prefab_config.h"

namespace game {

void DressSky(LevelPrefabConfig& level, const LevelConfig& config);

}  // namespace game
