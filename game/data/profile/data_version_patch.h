#pragma once
// Brings an older saved profile up to the actual data version.
#include <array>
#include <vector>

namespace game {

class PlayerProfile;

class DataVersionPatch {
 public:
  // What the patch needs to know of a catalogue car: per tier, the stage counts of the three specs
  // (Handling, TopSpeed, Acceleration).
  struct Car {
    int id = 0;
    bool premium = false;
    std::vector<std::array<int, 3>> tierStageCounts;
  };

  // Logs, patches a version below the actual one, and sets the actual version.
  static void Patch(PlayerProfile& profile, const std::vector<Car>& cars);
  // Premium cars bought earlier are exchanged for common cars the player does not own yet.
  static void PatchFrom0To300(PlayerProfile& profile, const std::vector<Car>& cars);
  // The car catalogue, in catalogue order.
  static std::vector<Car> CarsFromCatalogue();
};

}  // namespace game
