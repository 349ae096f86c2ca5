/*
 * Keeps the race's obstacles in one full list and two split by lethality, and answers queries from
 * them. The query for obstacles ahead walks the list ListFor picks, filters by flags, ignored ids,
 * range and road, and inserts the survivors in order into the caller's buffer. The queries by type
 * filter the full list into scratch vectors that registration has already sized. Both of them
 * share those vectors, and the one returning a vector copies the result out.
 */
#include "game/race/obstacles/race_track_obstacles_register.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/obstacles/signed_track_distance.h"

namespace game {
namespace {

// Erases the first match and keeps the order of the rest; an obstacle that is not listed changes
// nothing.
void Remove(std::vector<engine::Ref<ObstacleBounds>>& list, const ObstacleBounds& obstacle) {
  const auto found = std::find(list.begin(), list.end(), &obstacle);
  if (found != list.end()) list.erase(found);
}

}  // namespace

void RaceTrackObstaclesRegister::RegisterObstacle(ObstacleBounds& obstacle) {
  allObstacles_.emplace_back(obstacle);
  (obstacle.IsLethal() ? lethalObstacles_ : otherObstacles_).emplace_back(obstacle);
  // The scratch lists never need more room than allObstacles_, so matching its capacity here
  // spares later queries an allocation.
  ofType_.reserve(allObstacles_.capacity());
  sortKeys_.reserve(allObstacles_.capacity());
}

void RaceTrackObstaclesRegister::UnregisterObstacle(ObstacleBounds& obstacle) {
  Remove(allObstacles_, obstacle);
  // Both kinds are searched, so removal does not depend on IsLethal still answering as it did at
  // registration.
  Remove(lethalObstacles_, obstacle);
  Remove(otherObstacles_, obstacle);
}

const std::vector<engine::Ref<ObstacleBounds>>& RaceTrackObstaclesRegister::ListFor(EObstaclesRequestFlags flags) const {
  const bool lethal = HasFlag(flags, EObstaclesRequestFlags::Lethal);
  const bool other = HasFlag(flags, EObstaclesRequestFlags::NonLethal);
  if (lethal == other) return allObstacles_;  // both match nothing; neither matches either kind
  return lethal ? lethalObstacles_ : otherObstacles_;
}

// Each requested flag can only veto: Lethal | Static (5) passes just obstacles that are both,
// while Static alone accepts either lethality.
bool RaceTrackObstaclesRegister::IsObstacleMatchesToRequestFlags(const ObstacleBounds& obstacle,
                                                                 EObstaclesRequestFlags flags) {
  if (HasFlag(flags, EObstaclesRequestFlags::Lethal) && !obstacle.IsLethal()) return false;
  if (HasFlag(flags, EObstaclesRequestFlags::NonLethal) && obstacle.IsLethal()) return false;
  if (HasFlag(flags, EObstaclesRequestFlags::Static) && !obstacle.IsStatic()) return false;
  return true;
}

int RaceTrackObstaclesRegister::GetNextObstaclesInFrontOfObjectNonAlloc(float objectDistanceFromStart,
                                                                        float obstaclesDetectionRange,
                                                                        std::span<ObstacleBounds*> obstaclesInFront,
                                                                        EObstaclesRequestFlags obstacleRequestFlags,
                                                                        std::span<const int> objectsToIgnoreIDs) {
  std::fill(obstaclesInFront.begin(), obstaclesInFront.end(), nullptr);
  if (obstaclesInFront.empty()) return 0;
  const int capacity = static_cast<int>(obstaclesInFront.size());
  int count = 0;
  // The signed distances of the filled slots, kept beside them instead of asked again per insertion
  // (the same values: an obstacle's distance holds for the frame).
  std::array<float, kRememberedSlotDistances> slotDistances{};
  // Valid only for slots below count: past the remembered ones it dereferences the slot, and an
  // empty slot is null.
  const auto slotDistance = [&](int slot) {
    return slot < kRememberedSlotDistances
               ? slotDistances[static_cast<size_t>(slot)]
               : SignedTrackDistance(obstaclesInFront[static_cast<size_t>(slot)]->DistanceFromRaceTrackStart(),
                                     objectDistanceFromStart);
  };
  for (const engine::Ref<ObstacleBounds>& entry : ListFor(obstacleRequestFlags)) {
    ObstacleBounds* obstacle = entry.get();
    // The flags are tested again because the list chosen by ListFor does not account for Static.
    if (obstacle == nullptr || !IsObstacleMatchesToRequestFlags(*obstacle, obstacleRequestFlags)) continue;
    if (std::find(objectsToIgnoreIDs.begin(), objectsToIgnoreIDs.end(), obstacle->instanceId()) !=
        objectsToIgnoreIDs.end())
      continue;
    // The range first: IsOnRoad casts rays for a moving obstacle, and most are out of range.
    const float distance = SignedTrackDistance(obstacle->DistanceFromRaceTrackStart(), objectDistanceFromStart);
    // Written as a negation so that a NaN distance is skipped as well.
    if (!(distance > 0.0f && distance <= obstaclesDetectionRange)) continue;
    if (!obstacle->IsOnRoad()) continue;

    // Slots hold obstacles nearest first; filled slots are never behind an empty one.
    int slot = 0;
    while (slot < count && slotDistance(slot) <= distance) ++slot;
    // The buffer is already full of obstacles at least as near, so this one is dropped.
    if (slot == capacity) continue;
    // Shifts the farther ones back from the end, so none is overwritten before it is copied. With
    // capacity 3 holding 10, 20, 30 and a new 15, slot is 1: 20 moves to slot 2, 30 falls out, and
    // the buffer becomes 10, 15, 20.
    for (int i = std::min(count, capacity - 1); i > slot; --i) {
      obstaclesInFront[static_cast<size_t>(i)] = obstaclesInFront[static_cast<size_t>(i - 1)];
      if (i < kRememberedSlotDistances) slotDistances[static_cast<size_t>(i)] = slotDistances[static_cast<size_t>(i - 1)];
    }
    obstaclesInFront[static_cast<size_t>(slot)] = obstacle;
    if (slot < kRememberedSlotDistances) slotDistances[static_cast<size_t>(slot)] = distance;
    count = std::min(count + 1, capacity);
  }
  return count;
}

std::vector<ObstacleBounds*> RaceTrackObstaclesRegister::GetAllObstacleBoundsOfType(
    EObstaclesRequestFlags obstacleRequestFlags, bool sortByDistanceFromStart) {
  // Goes through the shared scratch list, so this call also overwrites a span handed out earlier.
  const std::span<ObstacleBounds* const> obstacles =
      GetAllObstacleBoundsOfTypeNonAlloc(obstacleRequestFlags, sortByDistanceFromStart);
  return {obstacles.begin(), obstacles.end()};
}

std::span<ObstacleBounds* const> RaceTrackObstaclesRegister::GetAllObstacleBoundsOfTypeNonAlloc(
    EObstaclesRequestFlags obstacleRequestFlags, bool sortByDistanceFromStart) {
  ofType_.clear();
  for (const engine::Ref<ObstacleBounds>& entry : allObstacles_) {
    ObstacleBounds* obstacle = entry.get();
    if (obstacle == nullptr) continue;
    // All needs its own case: as plain flags it would ask for lethal and non-lethal at once and
    // match nothing.
    if (obstacleRequestFlags == EObstaclesRequestFlags::All ||
        IsObstacleMatchesToRequestFlags(*obstacle, obstacleRequestFlags))
      ofType_.push_back(obstacle);
  }
  if (sortByDistanceFromStart) {
    sortKeys_.clear();
    // Reads each distance once instead of at every comparison. Only distances are compared, so
    // obstacles at equal distance come out in no fixed order.
    for (ObstacleBounds* obstacle : ofType_) sortKeys_.emplace_back(obstacle->DistanceFromRaceTrackStart(), obstacle);
    std::sort(sortKeys_.begin(), sortKeys_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < sortKeys_.size(); ++i) ofType_[i] = sortKeys_[i].second;
  }
  return ofType_;
}

}  // namespace game
