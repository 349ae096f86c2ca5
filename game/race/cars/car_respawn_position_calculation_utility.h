#pragma once
// Where a crashed car reappears: a rollback behind the crash, moved out of blocked track ranges,
// behind other cars and before lethal obstacles, and shifted into a free corridor between static
// obstacles ahead when the road is under the whole car there.
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

class RoadSlicesMap;

class CarRespawnPositionCalculationUtility {
 public:
  static constexpr int ObstaclesInFrontBufferSize = 6;
  static constexpr float ObjectLengthModifierOnRespawn = 0.75f;
  // Each move restarts the search; track data that keeps moving the point back and forth would
  // never settle, so the search gives up after this many moves and keeps the last candidate.
  static constexpr int MaxRespawnPointSearchRestarts = 32;

  CarRespawnPositionCalculationUtility() = delete;

  // On the current level's track; false (position and rotation untouched) without one.
  static bool ResolveRespawnPoint(int objectInstanceID, float distanceTravelled, float desiredRespawnOffsetDistance,
                                  const engine::Bounds& objectBounds, engine::Vector3& respawnPointPosition,
                                  engine::Quaternion& respawnPointRotation);
  static void ResolveRespawnPoint(const RoadSlicesMap& roadSlicesMap, int objectInstanceID, float distanceTravelled,
                                  float desiredRespawnOffsetDistance, const engine::Bounds& objectBounds,
                                  engine::Vector3& respawnPointPosition, engine::Quaternion& respawnPointRotation);

  // Moves the position to the centre of the best free corridor between the lethal static obstacles
  // ahead, when the road is under both ends of the car there.
  static void CalculateLateralOffsetByObstaclesInFront(int objectInstanceID, float distanceFromStart, float objectLength,
                                                       const RoadSlicesMap& roadSlicesMap, engine::Vector3& position);
  // Road within 3 m below both ends of the car.
  static bool CheckOnRoadSurfaceAtPosition(const engine::Vector3& position, const engine::Vector3& normal,
                                           const engine::Vector3& forward, float objectLength);
};

}  // namespace game
