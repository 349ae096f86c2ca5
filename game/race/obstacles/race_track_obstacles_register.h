#pragma once
// Every enabled ObstacleBounds of the race, in registration order. The opponents ask it for the
// nearest obstacles of a kind ahead of a track distance; the respawn search for all of a kind.
// Lethal and other obstacles are also listed apart (by their settings when they register, which
// templates set), so a query for one kind walks only that kind: every opponent asks for lethal
// obstacles every step, and the field's cars are many more than those.
#include <span>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "framework/pools/singletone.h"
#include "game/race/obstacles/obstacles_request_flags.h"

namespace game {

class ObstacleBounds;

class RaceTrackObstaclesRegister : public framework::Singletone<RaceTrackObstaclesRegister> {
 public:
  const std::vector<engine::Ref<ObstacleBounds>>& AllObstacles() const { return allObstacles_; }

  void RegisterObstacle(ObstacleBounds& obstacle);
  void UnregisterObstacle(ObstacleBounds& obstacle);

  // Fills the caller's buffer with the matching on-road obstacles whose signed track distance ahead
  // of objectDistanceFromStart lies in (0, obstaclesDetectionRange], nearest first (equal distances
  // in list order); the other slots are emptied. Returns the filled count. Allocates nothing.
  int GetNextObstaclesInFrontOfObjectNonAlloc(float objectDistanceFromStart, float obstaclesDetectionRange,
                                              std::span<ObstacleBounds*> obstaclesInFront,
                                              EObstaclesRequestFlags obstacleRequestFlags,
                                              std::span<const int> objectsToIgnoreIDs = {});

  // A new list: exactly All copies every obstacle; other flags keep the matching ones in list order.
  // Sorting orders by plain distance from the start.
  std::vector<ObstacleBounds*> GetAllObstacleBoundsOfType(EObstaclesRequestFlags obstacleRequestFlags,
                                                          bool sortByDistanceFromStart);
  // The same list in the register's own room (made as obstacles register), valid until the next
  // call: the respawn search asks mid-race without allocating.
  std::span<ObstacleBounds* const> GetAllObstacleBoundsOfTypeNonAlloc(EObstaclesRequestFlags obstacleRequestFlags,
                                                                      bool sortByDistanceFromStart);

  static bool IsObstacleMatchesToRequestFlags(const ObstacleBounds& obstacle, EObstaclesRequestFlags flags);

 private:
  friend class framework::Singletone<RaceTrackObstaclesRegister>;
  // Slots beyond this many (no caller asks for more) look their distance up again.
  static constexpr int kRememberedSlotDistances = 16;

  RaceTrackObstaclesRegister() = default;

  // The list a query with these flags walks: all, or only the lethal or only the other ones.
  const std::vector<engine::Ref<ObstacleBounds>>& ListFor(EObstaclesRequestFlags flags) const;

  std::vector<engine::Ref<ObstacleBounds>> allObstacles_;
  std::vector<engine::Ref<ObstacleBounds>> lethalObstacles_;
  std::vector<engine::Ref<ObstacleBounds>> otherObstacles_;
  std::vector<ObstacleBounds*> ofType_;                          // GetAllObstacleBoundsOfTypeNonAlloc's list
  std::vector<std::pair<float, ObstacleBounds*>> sortKeys_;  // and its sort by distance
};

}  // namespace game
