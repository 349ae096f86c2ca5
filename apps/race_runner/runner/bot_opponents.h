#pragma once
// The race's opponents from the bot loader: `count` bots with their profiles, in grid order.
#include <vector>

namespace game {
class CarActor;
}

namespace race_runner {

std::vector<game::CarActor*> PrepareBotOpponents(int count);

}  // namespace race_runner
