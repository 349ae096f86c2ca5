#pragma once
// The start grid: rows of up to CarsNumberInPair cars side by side, the first row a fixed distance
// behind the track's start point, each further row behind the previous one by the longest car of
// that row plus a fixed spacing. Works on the cars' bounds sizes (x the width, z the length); the
// caller stands car i of its list on the place given for it (CarActor::Setup).
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

class CarActor;
class RoadSlicesMap;

struct StartGridPlace {
  int carIndex = 0;
  engine::Vector3 position;
  engine::Quaternion rotation;
};

class CarsOnTrackStartPlacingUtility {
 public:
  CarsOnTrackStartPlacingUtility() = delete;

  // Stands every car of the list (the race's cars, the player's last) on its place on the current
  // level's track through CarActor::Setup. Destroyed cars are left out; nothing without a track.
  static void SetupCars(const std::vector<engine::Ref<CarActor>>& cars);

  // One place per car, in list order, on the current level's track (GlobalGameParameters give the
  // grid's shape). Nothing when the list is empty or no level with a track is current.
  static void CalculateStartGridPlaces(std::span<const engine::Vector3> carBoundsSizes,
                                       std::vector<StartGridPlace>& places);
  // The same on a given track with its normalized start point.
  static void CalculateStartGridPlaces(std::span<const engine::Vector3> carBoundsSizes,
                                       const RoadSlicesMap& roadSlicesMap, float normalizedTrackStartPoint,
                                       std::vector<StartGridPlace>& places);

  // Estimated length of the whole grid for rows trackWidth wide. Groups cars by lane width, so it
  // may differ from the real rows; a car wider than a lane counts as a row of its own and again as
  // a member of the following row.
  static float CalculateRequiredLengthOfSpawnArea(std::span<const engine::Vector3> carBoundsSizes, float trackWidth);

  // The indices of the cars of the row that starts at firstCarIndex (at least that car).
  static void GetCarsInPair(std::span<const engine::Vector3> carBoundsSizes, float trackWidth, int firstCarIndex,
                            std::vector<int>& carsInPair);
};

}  // namespace game
