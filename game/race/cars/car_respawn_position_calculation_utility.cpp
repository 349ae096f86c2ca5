/*
 * Settles a respawn distance on the track, then turns it into a position and rotation. Search
 * holds the candidate, and three rules for track ranges, other cars and lethal obstacles check it
 * in turn; one that moves it sends the loop back to the start. Once no rule moves it, the point
 * may shift sideways into a free corridor, provided road lies under both ends of the car. The
 * modifier, window and obstacle lists are shared scratch buffers, so searches must not overlap.
 */
#include "game/race/cars/car_respawn_position_calculation_utility.h"

#include <array>
#include <span>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/race/ai/obstacle_avoidance_trajectory_builder.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/car_physics_queries.h"
#include "game/race/cars/race_cars.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/obstacles/race_track_obstacles_register.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/race_track_area_modifiers_applying_utility.h"
#include "game/race/track/raycast_masks_and_layers.h"
#include "game/race/track/road_slices_map.h"

namespace game {
namespace {

// The ray starts one normal above the tested point, so with a unit normal it reaches 2 m below
// that point.
constexpr float kRoadCheckRayLength = 3.0f;
constexpr float kCorridorFrontTolerance = 1.0f;
constexpr size_t kModifiersCapacity = 64;

// The respawn modifiers at the candidate, in room made at start-up: a respawn mid-race allocates nothing.
std::vector<RaceTrackAreaModifierBase*> modifiersBuffer = [] {
  std::vector<RaceTrackAreaModifierBase*> reserved;
  reserved.reserve(kModifiersCapacity);
  return reserved;
}();

// One candidate and the rules that may move it: each returns true when it moved d (and zeroed r).
struct Search {
  const RoadSlicesMap& map;
  int id;
  float carLength;
  // The candidate is d - r: the distance travelled less the rollback. A rule that picks a new spot
  // writes it to d and zeroes r, or the rollback would be taken off a second time.
  float d;
  float r;
  engine::Vector3 position;
  engine::Quaternion rotation;

  // Resets position and rotation to the road centre at the candidate. It must run after each
  // change of d or r, and it discards a lateral shift made for the previous candidate.
  void PlaceAtCandidate() {
    const RoadSliceNative slice = map.EvaluateByDistance(d - r);
    position = slice.CenterPointPosition();
    rotation = slice.Rotation();
  }

  bool ApplyTrackRangeRules() {
    const RoadSliceNative slice = map.EvaluateByDistance(d - r);
    const float length = map.TrackLength();
    std::vector<RaceTrackAreaModifierBase*>& modifiers = modifiersBuffer;
    RaceTrackAreaModifiersApplyingUtility::GetRaceTrackAreaModifiers(
        map.RaceTrackAreaModifiers(), slice.distanceFromStart / length, ERaceTrackAreaModifierType::Respawn, modifiers);
    for (const RaceTrackAreaModifierBase* modifier : modifiers) {
      if (dynamic_cast<const RaceTrackBlockRespawnAreaModifier*>(modifier) != nullptr) {
        const float margin = CarRespawnPositionCalculationUtility::ObjectLengthModifierOnRespawn * carLength;
        r = 0.0f;
        // The side is chosen by d, before the rollback. On a 1000 m track blocked from 0.4 to 0.5,
        // a 4 m car has a margin of 3 m: travelled 520 with rollback 50 gives candidate 470 and
        // moves to 503, while travelled 450 gives candidate 400 and moves to 397.
        d = d >= length * modifier->AreaEndPercent() ? length * modifier->AreaEndPercent() + margin
                                                     : length * modifier->AreaStartPercent() - margin;
        return true;
      }
      // Changes only the placement, not the distance, so it doesn't restart the search. The offset
      // is measured from the slice and not from the current position, so of several such modifiers
      // the last one wins.
      if (const auto* lateral = dynamic_cast<const RaceTrackRespawnAreaLateralOffsetModifier*>(modifier)) {
        const RoadSliceNative at = map.EvaluateByDistance(d - r);
        const RoadSlicePoint point = at.GetRoadSlicePointByLateralOffset(lateral->Parameters().lateralOffset);
        position = point.position;
        rotation = engine::Quaternion::LookRotation(at.Forward(), point.normal);
      }
    }
    return false;
  }

  bool StandBehindOtherCars() {
    const float spacing = The::GlobalGameParameters().ExtraSpacingBetweenCarsOnRespawn;
    for (const engine::Ref<CarActor>& ref : RaceCars::All()) {
      CarActor* car = ref.get();
      if (car == nullptr || car->InstanceID() == id) continue;
      const float other = car->DistanceFromStart();
      const float halfLength = car->CarBounds().extents.z;
      const float candidate = d - r;
      // For another car at 300 with half length 2 and a spacing of 1, the closed zone is 297 to
      // 303. A 4 m car at 298 moves to 295, which puts its front exactly on the zone's edge.
      if (other - halfLength - spacing < candidate && candidate < other + halfLength + spacing) {
        r = 0.0f;
        d = other - halfLength - spacing - carLength * 0.5f;
        return true;
      }
    }
    return false;
  }

  bool StandBeforeLethalObstacles() {
    const float spacing = The::GlobalGameParameters().ExtraSpacingFromObstaclesOnRespawn;
    const float front = d - r + carLength * 0.5f;
    const float rear = d - r - carLength * 0.5f;
    for (ObstacleBounds* obstacle :
         RaceTrackObstaclesRegister::Instance().GetAllObstacleBoundsOfTypeNonAlloc(EObstaclesRequestFlags::Lethal, true)) {
      const float distance = obstacle->DistanceFromRaceTrackStart();
      const float halfLength = obstacle->OriginalBounds().extents.z;
      // The spacing is added only on the near side, where the car will stand; the far edge is the
      // obstacle's own end.
      const float backEdge = distance - (spacing + halfLength);
      const float frontEdge = distance + halfLength;
      if (backEdge >= front) return false;  // sorted: the rest lie further ahead
      const float middle = (backEdge + frontEdge) * 0.5f;
      // The third test catches an obstacle shorter than the car, with both car ends outside it.
      // With edges 198.5 and 200.5, a 4 m car at 199.5 spans 197.5 to 201.5 and covers the middle,
      // 199.5. It moves to 196.5, where its front equals backEdge and the next pass accepts it.
      const bool conflict = (backEdge < front && front < frontEdge) || (backEdge < rear && rear < frontEdge) ||
                            (rear < middle && middle < front);
      if (conflict) {
        r = 0.0f;
        d = backEdge - carLength * 0.5f;
        return true;
      }
    }
    return false;
  }
};

}  // namespace

// Returns true whenever there is a map, even if the search gave up and used its last candidate.
bool CarRespawnPositionCalculationUtility::ResolveRespawnPoint(int objectInstanceID, float distanceTravelled,
                                                               float desiredRespawnOffsetDistance,
                                                               const engine::Bounds& objectBounds,
                                                               engine::Vector3& respawnPointPosition,
                                                               engine::Quaternion& respawnPointRotation) {
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  const RoadSlicesMap* map = level != nullptr ? level->GetRoadSlicesMap() : nullptr;
  if (map == nullptr) return false;
  ResolveRespawnPoint(*map, objectInstanceID, distanceTravelled, desiredRespawnOffsetDistance, objectBounds,
                      respawnPointPosition, respawnPointRotation);
  return true;
}

void CarRespawnPositionCalculationUtility::ResolveRespawnPoint(const RoadSlicesMap& roadSlicesMap, int objectInstanceID,
                                                               float distanceTravelled, float desiredRespawnOffsetDistance,
                                                               const engine::Bounds& objectBounds,
                                                               engine::Vector3& respawnPointPosition,
                                                               engine::Quaternion& respawnPointRotation) {
  Search search{roadSlicesMap, objectInstanceID, objectBounds.size().z, distanceTravelled, desiredRespawnOffsetDistance,
                {}, engine::Quaternion::identity};
  // The first pass isn't a restart, so up to 33 candidates are placed for 32 restarts.
  for (int restart = 0; restart <= MaxRespawnPointSearchRestarts; ++restart) {
    search.PlaceAtCandidate();
    // The rules short-circuit: after a move the later ones are skipped and all start again,
    // because a spot behind a car may lie in a blocked range or on an obstacle.
    if (search.ApplyTrackRangeRules() || search.StandBehindOtherCars() || search.StandBeforeLethalObstacles()) continue;
    CalculateLateralOffsetByObstaclesInFront(objectInstanceID, search.d - search.r, search.carLength, roadSlicesMap,
                                             search.position);
    respawnPointPosition = search.position;
    respawnPointRotation = search.rotation;
    return;
  }
  engine::Log::Warning(engine::Format(
      "Respawn point search did not settle after {0} moves; respawning at distance {1}", MaxRespawnPointSearchRestarts,
      search.d - search.r));
  // The last rule moved d after the placement, so position and rotation still belong to the
  // previous candidate until this call. The corridor shift is left out here.
  search.PlaceAtCandidate();
  respawnPointPosition = search.position;
  respawnPointRotation = search.rotation;
}

namespace {

// Made with room for every window when the program starts, so a respawn in front of obstacles
// allocates nothing mid-race.
std::vector<MovementWindow> s_RespawnWindows = [] {
  std::vector<MovementWindow> windows;
  windows.reserve(ObstacleAvoidanceTrajectoryBuilder::MovementWindowsCapacity);
  return windows;
}();

}  // namespace

void CarRespawnPositionCalculationUtility::CalculateLateralOffsetByObstaclesInFront(int, float distanceFromStart,
                                                                                   float objectLength,
                                                                                   const RoadSlicesMap& roadSlicesMap,
                                                                                   engine::Vector3& position) {
  // Main thread only, like the avoidance search: the scratch lists are reused.
  static std::array<ObstacleBounds*, ObstaclesInFrontBufferSize> obstacles{};
  std::vector<MovementWindow>& windows = s_RespawnWindows;
  const int found = RaceTrackObstaclesRegister::Instance().GetNextObstaclesInFrontOfObjectNonAlloc(
      distanceFromStart, The::GlobalGameParameters().ObstaclesInFrontOfTheCarDetectionDistanceOnRespawn, obstacles,
      EObstaclesRequestFlags::Lethal | EObstaclesRequestFlags::Static);
  // Every early return leaves position as the caller set it.
  if (found == 0) return;
  ObstacleAvoidanceTrajectoryBuilder::BuildMovementWindowsFromObstaclesBuffer(
      std::span<ObstacleBounds* const>(obstacles.data(), static_cast<size_t>(found)), roadSlicesMap, windows);
  if (windows.empty()) return;
  const MovementWindow* chosen = &windows[0];
  for (size_t i = 1; i < windows.size(); ++i) {
    // Windows count as one row while their front points lie within 1 m of the chosen one, and the
    // row's most central window wins. Fronts 100, 100.4 and 130 with centres -3, 1.5 and 0 give
    // 1.5: the window at 130 ends the loop before its centre is compared.
    if (std::fabs(windows[i].frontPointDistanceFromStart - chosen->frontPointDistanceFromStart) > kCorridorFrontTolerance)
      break;
    if (std::fabs(windows[i].LateralOffsetCenter) < std::fabs(chosen->LateralOffsetCenter)) chosen = &windows[i];
  }
  const RoadSliceNative slice = roadSlicesMap.EvaluateByDistance(distanceFromStart);
  const RoadSlicePoint point = slice.GetRoadSlicePointByLateralOffset(chosen->LateralOffsetCenter);
  if (CheckOnRoadSurfaceAtPosition(point.position, point.normal, slice.Forward(), objectLength)) position = point.position;
}

bool CarRespawnPositionCalculationUtility::CheckOnRoadSurfaceAtPosition(const engine::Vector3& position,
                                                                       const engine::Vector3& normal,
                                                                       const engine::Vector3& forward,
                                                                       float objectLength) {
  const uint32_t mask = RaycastMasksAndLayers::RoadLayerMask();
  for (const float side : {1.0f, -1.0f}) {
    engine::RaycastHit hit;
    // A 4 m car is probed 2 m ahead of and 2 m behind the point. Starting above the surface keeps
    // the ray from beginning on or just under the road.
    const engine::Vector3 origin = position + normal + forward * (objectLength * 0.5f * side);
    if (!CarPhysicsQueries::Current().Raycast(origin, -normal, kRoadCheckRayLength, mask, hit)) return false;
  }
  return true;
}

}  // namespace game
