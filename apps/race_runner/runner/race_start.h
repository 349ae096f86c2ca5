#pragma once
// The runner's own parts of a race set-up: its opponents and the laps it races. The go itself is
// the game's (game/flow/level/race_start.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/flow/level/race_start.h"

namespace game {
class CarActor;
}

namespace race_runner {

// Brings the opponents of a race: given how many, returns them (inactive or not), in grid order.
using OpponentsProvider = std::function<std::vector<game::CarActor*>(int count)>;

// Puts `count` opponents from `opponents` before the cars already in `cars` (the player's car).
void AddOpponents(std::vector<engine::Ref<game::CarActor>>& cars, const OpponentsProvider& opponents, int count);

// The laps to race on the current level: an open track races one, with a warning when more were asked.
int LapsOnCurrentLevel(const std::string& levelName, int lapsNumber);

}  // namespace race_runner
