#pragma once
// The upgrade state of each car the player has asked about: tier and the three spec levels, all
// 0-based stage indices into the tier's stage lists.
#include <vector>

namespace game {

struct CarUpgradeState {
  int carId = 0;
  int carTier = 0;
  int weightLevel = 0;  // Handling
  int maxSpeedLevel = 0;  // TopSpeed
  int accelerationLevel = 0;  // Acceleration

  int CarId() const { return carId; }
  int CarTier() const { return carTier; }
  int WeightLevel() const { return weightLevel; }
  int MaxSpeedLevel() const { return maxSpeedLevel; }
  int AccelerationLevel() const { return accelerationLevel; }

  void ResetStatsForTier() { weightLevel = maxSpeedLevel = accelerationLevel = 0; }
  void ResetStatsAndTier() {
    carTier = 0;
    ResetStatsForTier();
  }
  CarUpgradeState Copy() const { return *this; }

  template <class V>
  void visit(V& v) {
    v("carId", carId);
    v("carTier", carTier);
    v("weightLevel", weightLevel);
    v("maxSpeedLevel", maxSpeedLevel);
    v("accelerationLevel", accelerationLevel);
  }
};

class CarUpgradeGameData {
 public:
  // The car's first state; a new zero state is appended when there is none (saved with the profile).
  CarUpgradeState& GetCarUpgradeState(int carID);
  void ResetCarUpgradeState(int carID);
  const std::vector<CarUpgradeState>& States() const { return carUpgradeStates; }

  template <class V>
  void visit(V& v) {
    v("carUpgradeStates", carUpgradeStates);
  }

 private:
  std::vector<CarUpgradeState> carUpgradeStates;
};

}  // namespace game
