/*
 * Turns the obstacles the register reports ahead of a car into a short list of track-space points
 * that lead around them. One build queries the lethal obstacles first, adds other cars only where
 * they lie well before the first lethal corridor, then groups the corridors, picks one per group
 * and smooths the resulting points. The lists at the top of the file are scratch space overwritten
 * by the next build, so nothing in them may be kept between calls. Lists are expected in order
 * along the track, because grouping, merging and gap filling look only at neighbours.
 */
#include "game/race/ai/obstacle_avoidance_trajectory_builder.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/scalar.h"
#include "game/data/the.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/obstacles/race_track_obstacles_register.h"
#include "game/race/obstacles/signed_track_distance.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"

namespace game {
namespace {

// Made once, shared by every opponent's build.
std::array<ObstacleBounds*, ObstacleAvoidanceTrajectoryBuilder::LethalObstaclesBufferSize> obstaclesInFrontBuffer;
std::array<ObstacleBounds*, ObstacleAvoidanceTrajectoryBuilder::NonLethalObstaclesBufferSize>
    nonLethalObstaclesInFrontBuffer;
// Reserves the full capacity up front; clear() keeps a vector's capacity, so later builds refill
// the same storage.
std::vector<MovementWindow> ReservedWindows() {
  std::vector<MovementWindow> windows;
  windows.reserve(ObstacleAvoidanceTrajectoryBuilder::MovementWindowsCapacity);
  return windows;
}

// Three lists are needed because their contents are alive together: lethal and non-lethal
// corridors are held side by side before being joined, and cutoutBuffer holds the pieces of one
// cut while either list is being edited.
std::vector<MovementWindow> windowsBuffer = ReservedWindows();
std::vector<MovementWindow> nonLethalWindowsBuffer = ReservedWindows();
std::vector<MovementWindow> cutoutBuffer = ReservedWindows();

// Blends neighbours at most 2 m apart into their midpoint, so points at 10 and 11.5 become one at
// 10.75. A negative step also passes the test, which joins the end of one corridor with the start
// of the next when the added spacing makes them cross.
void MergeNearPoints(std::vector<CarMovementTrajectoryPoint>& points) {
  size_t i = 1;
  while (i < points.size()) {
    const float step = SignedTrackDistance(points[i].distanceFromStart, points[i - 1].distanceFromStart);
    if (step <= ObstacleAvoidanceTrajectoryBuilder::MinDistanceByZBetweenTrajectoryPointForMerge) {
      points[i] = CarMovementTrajectoryPoint::Lerp(points[i - 1], points[i], 0.5f);
      points.erase(points.begin() + static_cast<long>(i - 1));
      // The blended point has moved closer to its predecessor or away from its successor, so the
      // scan starts again from the first pair instead of trusting the pairs already checked.
      i = 1;
    } else {
      ++i;
    }
  }
}

// One pass from the car: drops points behind the previous one and finds the first long gap, which
// it fills when asked. False when there is no such gap.
bool FillFirstGap(std::vector<CarMovementTrajectoryPoint>& points, float carLateralOffset, float carDistanceFromStart,
                  bool fill) {
  constexpr float step = ObstacleAvoidanceTrajectoryBuilder::MaxDistanceByZBetweenTwoTrajectoryPoints;
  float previousDistance = carDistanceFromStart;
  float previousLateralOffset = carLateralOffset;
  size_t i = 0;
  while (i < points.size()) {
    // A copy, not a reference: the insert below shifts or reallocates the elements, and the point
    // is still read afterwards for the interpolation.
    const CarMovementTrajectoryPoint point = points[i];
    const float gap = SignedTrackDistance(point.distanceFromStart, previousDistance);
    if (gap < 0.0f) {
      points.erase(points.begin() + static_cast<long>(i));
      continue;
    }
    // The threshold lies just above the 15 m step, so the spacing between fillers is not itself
    // taken for a gap on the next pass.
    if (gap > ObstacleAvoidanceTrajectoryBuilder::MinDistanceByZForGapFilling) {
      if (!fill) return true;
      const int fillCount = engine::Mathf::FloorToInt(gap / step);
      // The fillers start as copies of the point after the gap and so keep its other fields; only
      // distance and lateral offset are replaced. A 40 m gap gets floor(40 / 15) = 2 fillers, 15 m
      // and 30 m along, at 0.375 and 0.75 of the lateral change, leaving 10 m to the old point.
      points.insert(points.begin() + static_cast<long>(i), static_cast<size_t>(fillCount), point);
      for (int k = 1; k <= fillCount; ++k) {
        const float along = step * static_cast<float>(k);
        CarMovementTrajectoryPoint& filler = points[i + static_cast<size_t>(k - 1)];
        filler.distanceFromStart = previousDistance + along;
        filler.lateralOffset = engine::Mathf::Lerp(previousLateralOffset, point.lateralOffset, along / gap);
      }
      return true;
    }
    previousDistance = point.distanceFromStart;
    previousLateralOffset = point.lateralOffset;
    ++i;
  }
  return false;
}

}  // namespace

void ObstacleAvoidanceTrajectoryBuilder::BuildTrajectoryAroundObstacles(
    int /*carActorInstanceID*/, int carObstacleBoundsInstanceID, float carLateralOffset, float carDistanceFromStart,
    float carSpeed, const engine::Bounds& carBounds, std::vector<CarMovementTrajectoryPoint>& trajectory) {
  trajectory.clear();
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  const RoadSlicesMap* map = level != nullptr ? level->GetRoadSlicesMap() : nullptr;
  if (map == nullptr) return;

  const AIParameters& ai = The::AIParameters();
  // Speed, as a fraction of its configured range, sets both the detection distance and the size of
  // the random extra, which is drawn anew on each build.
  const float t = ai.CarSpeedRangeForObstacleDetectionDistance.GetInverseLerpValue(carSpeed);
  const float detectionRange = ai.ObstaclesDetectionDistanceRangeOverCarSpeed.Lerp(t) +
                               engine::Random::Range(0.0f, ai.ObstacleDetectionDistanceRandomOffsetRange.Lerp(t));
  const float lookFromDistance =
      carDistanceFromStart +
      ai.CarDistanceFromStartOffsetBySpeed.Lerp(ai.SpeedRangeForCarDistanceFromStartOffset.GetInverseLerpValue(carSpeed));
  const float carHalfLength = carBounds.extents.z;
  const std::array<int, 1> ownBounds{carObstacleBoundsInstanceID};
  RaceTrackObstaclesRegister& obstaclesRegister = RaceTrackObstaclesRegister::Instance();

  const int lethalCount = obstaclesRegister.GetNextObstaclesInFrontOfObjectNonAlloc(
      lookFromDistance, detectionRange, obstaclesInFrontBuffer, EObstaclesRequestFlags::Lethal);
  if (lethalCount == 0) {
    // The search starts half a car length behind the centre, so cars alongside count too; the same
    // half length is added to the range, which keeps its far end OtherCarsDetectionDistance ahead
    // of the centre.
    const int otherCount = obstaclesRegister.GetNextObstaclesInFrontOfObjectNonAlloc(
        carDistanceFromStart - carHalfLength, ai.OtherCarsDetectionDistance + carHalfLength,
        nonLethalObstaclesInFrontBuffer, EObstaclesRequestFlags::NonLethal, ownBounds);
    if (otherCount == 0) return;
    BuildMovementWindowsFromObstaclesBuffer(std::span(nonLethalObstaclesInFrontBuffer).first(otherCount), *map,
                                            windowsBuffer);
  } else {
    BuildMovementWindowsFromObstaclesBuffer(std::span(obstaclesInFrontBuffer).first(lethalCount), *map,
                                            windowsBuffer);
    if (windowsBuffer.empty()) return;
    const float distanceToFirstCorridor =
        SignedTrackDistance(windowsBuffer.front().frontPointDistanceFromStart, carDistanceFromStart);
    const float ignoreDistance = ai.DistanceFromLethalObstacleToIgnoreNonLethalObstacles;
    if (distanceToFirstCorridor > ignoreDistance) {
      // The range ends ignoreDistance short of the first lethal corridor: with that corridor 60 m
      // ahead and an ignore distance of 20 m, other cars are looked for up to 40 m ahead.
      const int otherCount = obstaclesRegister.GetNextObstaclesInFrontOfObjectNonAlloc(
          carDistanceFromStart - carHalfLength, distanceToFirstCorridor - ignoreDistance + carHalfLength,
          nonLethalObstaclesInFrontBuffer, EObstaclesRequestFlags::NonLethal, ownBounds);
      BuildMovementWindowsFromObstaclesBuffer(std::span(nonLethalObstaclesInFrontBuffer).first(otherCount), *map,
                                              nonLethalWindowsBuffer);
      // Read before the loop, because the inserts put other corridors at the front of
      // windowsBuffer.
      const float firstLethalFront = windowsBuffer.front().frontPointDistanceFromStart;
      long at = 0;
      for (const MovementWindow& window : nonLethalWindowsBuffer) {
        // A non-lethal corridor reaching too close to the lethal one ends the copying, so those
        // after it are left out as well. The growing index keeps the copied ones in order ahead of
        // the lethal corridors.
        if (SignedTrackDistance(firstLethalFront, window.backPointDistanceFromStart) < ignoreDistance) break;
        windowsBuffer.insert(windowsBuffer.begin() + at++, window);
      }
    }
  }
  if (windowsBuffer.empty()) return;
  BuildMovementTrajectoryFromWindows(windowsBuffer, carLateralOffset, carDistanceFromStart, carBounds, trajectory);
}

// An obstacle that overlaps existing corridors along the track narrows them; one that overlaps
// none opens a new set, one corridor on each side where there is room.
void ObstacleAvoidanceTrajectoryBuilder::BuildMovementWindowsFromObstaclesBuffer(
    std::span<ObstacleBounds* const> obstacles, const RoadSlicesMap& roadSlicesMap,
    std::vector<MovementWindow>& windows) {
  windows.clear();
  for (ObstacleBounds* obstacle : obstacles) {
    if (obstacle == nullptr) break;
    const float distance = obstacle->DistanceFromRaceTrackStart();
    const float halfRoadWidth = roadSlicesMap.SpanByDistance(distance).Width() * 0.5f;
    const float left = obstacle->LeftSideLateraloffset();
    const float right = obstacle->RightSideLateralOffset();
    const float halfLength = obstacle->Bounds().extents.z;
    const float front = distance - halfLength;
    const float back = distance + halfLength;

    bool overlapped = false;
    size_t i = 0;
    while (i < windows.size()) {
      if (!windows[i].IsIntersectsWithArea(distance, front, back)) {
        ++i;
        continue;
      }
      overlapped = true;
      windows[i].CutoutIntersectionWithArea(left, right, front, back, cutoutBuffer);
      windows.erase(windows.begin() + static_cast<long>(i));
      windows.insert(windows.begin() + static_cast<long>(i), cutoutBuffer.begin(), cutoutBuffer.end());
      // Steps over the pieces just inserted so this obstacle is not cut out of them again. When
      // nothing is left of the corridor, the size is 0 and i already points at the next one.
      i += cutoutBuffer.size();
    }
    if (overlapped) continue;
    const bool nearLethal = obstacle->IsLethal();
    // On a 10 m road an obstacle from -1 to 2 leaves -5 to -1 and 2 to 5. Had its left edge been
    // at -4, the 1 m strip beside it would be under the 1.5 m minimum and get no corridor.
    if (left + halfRoadWidth >= MovementWindowMinWidthRequired)
      windows.emplace_back(-halfRoadWidth, left, front, back, nearLethal);
    if (halfRoadWidth - right >= MovementWindowMinWidthRequired)
      windows.emplace_back(right, halfRoadWidth, front, back, nearLethal);
  }
}

void ObstacleAvoidanceTrajectoryBuilder::BuildMovementTrajectoryFromWindows(
    std::span<const MovementWindow> windows, float carLateralOffset, float carDistanceFromStart,
    const engine::Bounds& carBounds, std::vector<CarMovementTrajectoryPoint>& trajectory) {
  trajectory.clear();
  const float carWidth = carBounds.size().x;
  float lateralOffset = carLateralOffset;
  size_t groupStart = 0;
  while (groupStart < windows.size()) {
    // Members are compared with the group's first corridor, not with each other, so a chain of
    // partial overlaps does not grow into one long group.
    size_t groupEnd = groupStart + 1;
    while (groupEnd < windows.size() && windows[groupEnd].IsIntersectsWithArea(windows[groupStart])) ++groupEnd;
    const std::span<const MovementWindow> group = windows.subspan(groupStart, groupEnd - groupStart);

    bool anyWide = false;
    for (const MovementWindow& window : group) anyWide = anyWide || carWidth <= window.Width;
    // When no corridor fits the car's width, the minimum drops to minus infinity. That keeps at
    // least one candidate, which the selection needs because it dereferences its result.
    const MovementWindow& chosen =
        SelectMovementWindowFromGroup(group, lateralOffset, anyWide ? carWidth : engine::Mathf::NegativeInfinity);
    // A corridor from 100 to 104 gives points at 99 and 105, both on its centre line, so the car
    // is lined up before the obstacle and stays so until past it.
    trajectory.push_back({chosen.frontPointDistanceFromStart - AdditionalFrontAndBackSpacingForTrajectoryPoints,
                          chosen.LateralOffsetCenter, chosen.isNearLethalObstacle});
    trajectory.push_back({chosen.backPointDistanceFromStart + AdditionalFrontAndBackSpacingForTrajectoryPoints,
                          chosen.LateralOffsetCenter, chosen.isNearLethalObstacle});
    // The next group is judged from where this corridor leaves the car, not from the car's present
    // offset.
    lateralOffset = chosen.LateralOffsetCenter;
    groupStart = groupEnd;
  }
  SmoothenMovementTrajectory(trajectory, carLateralOffset, carDistanceFromStart);
}

const MovementWindow& ObstacleAvoidanceTrajectoryBuilder::SelectMovementWindowFromGroup(
    std::span<const MovementWindow> group, float lateralOffset, float minWidth) {
  const MovementWindow* nearest = nullptr;
  float nearestEdgeDistance = engine::Mathf::Infinity;
  for (const MovementWindow& window : group) {
    if (window.Width < minWidth) continue;
    if (window.leftSideLateralOffset <= lateralOffset && lateralOffset <= window.rightSideLateralOffset) return window;
    const float edgeDistance = engine::Mathf::Min(engine::Mathf::Abs(lateralOffset - window.leftSideLateralOffset),
                                                  engine::Mathf::Abs(lateralOffset - window.rightSideLateralOffset));
    // With an offset of 0, corridors -5 to -1 and 2 to 5 have edge distances 1 and 2, so the left
    // one wins. The null test accepts the first candidate whatever its distance, so nearest is set
    // once any corridor is wide enough.
    if (nearest == nullptr || edgeDistance < nearestEdgeDistance) {
      nearest = &window;
      nearestEdgeDistance = edgeDistance;
    }
  }
  return *nearest;
}

void ObstacleAvoidanceTrajectoryBuilder::SmoothenMovementTrajectory(std::vector<CarMovementTrajectoryPoint>& points,
                                                                    float carLateralOffset,
                                                                    float carDistanceFromStart) {
  if (points.size() < 2) return;
  MergeNearPoints(points);
  // Each pass fills one gap and rescans from the car. The check after the loop fills nothing, so
  // an error is logged only if a long gap still remains.
  for (int pass = 0; pass < MaxGapFillingPasses; ++pass) {
    if (!FillFirstGap(points, carLateralOffset, carDistanceFromStart, true)) return;
  }
  if (FillFirstGap(points, carLateralOffset, carDistanceFromStart, false)) engine::Log::Error("!!!");
}

}  // namespace game
