#pragma once
// The one list of all cars of the current race: the opponents in their loader's order, the boss
// car, the player's car last. GameUtils (game/flow) rebuilds it; the start grid, the standings and
// the respawn search read this same list object. A destroyed car reads as null.
#include <vector>

#include "engine/core/object.h"

namespace game {

class CarActor;

class RaceCars {
 public:
  RaceCars() = delete;
  static std::vector<engine::Ref<CarActor>>& All() {
    static std::vector<engine::Ref<CarActor>> cars;
    return cars;
  }
};

}  // namespace game
