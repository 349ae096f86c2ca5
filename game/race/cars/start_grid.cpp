/*
 * Places the race's cars in rows behind the start point. SetupCars gathers the sizes of the living
 * cars, has one place calculated for each and passes the places to the cars. The calculation first
 * estimates the grid's length to choose the first row's distance, then repeatedly takes the next
 * row of cars and steps back along the track by that row's depth. Distances run along the track
 * and shrink from row to row.
 */
#include "game/race/cars/start_grid.h"

#include "engine/math/scalar.h"
#include "game/race/cars/car_actor.h"
#include "game/data/the.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"

namespace game {

void CarsOnTrackStartPlacingUtility::SetupCars(const std::vector<engine::Ref<CarActor>>& cars) {
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  const RoadSlicesMap* map = level != nullptr ? level->GetRoadSlicesMap() : nullptr;
  if (map == nullptr) return;
  std::vector<CarActor*> placed;
  std::vector<engine::Vector3> sizes;
  for (const engine::Ref<CarActor>& ref : cars) {
    // Both lists grow together, so a place's carIndex counts the living cars and must be looked up
    // in placed, not in cars.
    if (CarActor* car = ref.get()) {
      placed.push_back(car);
      sizes.push_back(car->CarBounds().size());
    }
  }
  std::vector<StartGridPlace> places;
  CalculateStartGridPlaces(sizes, *map, level->NormalizedTrackStartPoint(), places);
  for (const StartGridPlace& place : places)
    placed[static_cast<size_t>(place.carIndex)]->Setup(place.position, place.rotation, *map);
}

void CarsOnTrackStartPlacingUtility::CalculateStartGridPlaces(std::span<const engine::Vector3> carBoundsSizes,
                                                              std::vector<StartGridPlace>& places) {
  // Emptied before the checks, so a caller never keeps places from an earlier call when there is
  // no track.
  places.clear();
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  const RoadSlicesMap* map = level != nullptr ? level->GetRoadSlicesMap() : nullptr;
  if (map == nullptr) return;
  CalculateStartGridPlaces(carBoundsSizes, *map, level->NormalizedTrackStartPoint(), places);
}

void CarsOnTrackStartPlacingUtility::CalculateStartGridPlaces(std::span<const engine::Vector3> carBoundsSizes,
                                                              const RoadSlicesMap& roadSlicesMap,
                                                              float normalizedTrackStartPoint,
                                                              std::vector<StartGridPlace>& places) {
  places.clear();
  if (carBoundsSizes.empty()) return;
  const GlobalGameParameters& parameters = The::GlobalGameParameters();
  const float startDistance = roadSlicesMap.TrackLength() * normalizedTrackStartPoint;
  // The width at the start point serves for all rows, even if the road is wider or narrower
  // further back.
  const float rowWidth = roadSlicesMap.EvaluateByDistance(startDistance).width * parameters.SpawnAreaTrackWidthFactor;
  // The length limits how far back the first row may stand. With a start at 100 and an offset of
  // 20, a grid of 40 puts it at 100 - min(60, 20) = 80, while a grid of 90 puts it at 100 -
  // min(10, 20) = 90.
  const float gridLength = CalculateRequiredLengthOfSpawnArea(carBoundsSizes, rowWidth);
  // Never so far back that the grid would reach behind the track's distance 0.
  float rowDistance =
      startDistance - engine::Mathf::Min(startDistance - gridLength, parameters.SpawnAreaMinOffsetFromTrackStart);

  std::vector<int> row;
  // The lower bound of 1 keeps a negative setting from turning into a huge unsigned size.
  row.reserve(static_cast<size_t>(engine::Mathf::Max(parameters.CarsNumberInPair, 1)));
  int index = 0;
  while (index < static_cast<int>(carBoundsSizes.size())) {
    // The row holds at least one car, so index advances and the loop ends.
    GetCarsInPair(carBoundsSizes, rowWidth, index, row);
    const int count = static_cast<int>(row.size());
    // Evaluated anew for each row, so the grid follows the road's bends and slopes.
    const RoadSliceNative slice = roadSlicesMap.EvaluateByDistance(rowDistance);
    float rowDepth = 0.0f;
    // A lone car stands on the centre line; it needs no lane.
    if (count == 1) {
      places.push_back({row[0], slice.CenterPointPosition(), slice.Rotation()});
      rowDepth = carBoundsSizes[static_cast<size_t>(row[0])].z;
    } else {
      const float laneWidth = rowWidth / static_cast<float>(count);
      for (int i = 0; i < count; ++i) {
        // The middle of lane i, measured from the centre line: for a width of 8 and two cars the
        // lanes are 4 wide and the offsets are -2 and 2.
        const float lateralOffset = laneWidth * 0.5f - rowWidth * 0.5f + laneWidth * static_cast<float>(i);
        const RoadSlicePoint point = slice.GetRoadSlicePointByLateralOffset(lateralOffset);
        // The up direction comes from the road point under this car, so cars of one row can lean
        // differently where the surface does.
        places.push_back({row[i], point.position, engine::Quaternion::LookRotation(slice.Forward(), point.normal)});
        rowDepth = engine::Mathf::Max(rowDepth, carBoundsSizes[static_cast<size_t>(row[i])].z);
      }
    }
    // The longest car sets the step: lengths 4 and 5 with a spacing of 3 put the next row 8
    // further back.
    rowDistance -= rowDepth + parameters.SpacingBetweenCarPairs;
    index += count;
  }
}

float CarsOnTrackStartPlacingUtility::CalculateRequiredLengthOfSpawnArea(std::span<const engine::Vector3> carBoundsSizes,
                                                                         float trackWidth) {
  const GlobalGameParameters& parameters = The::GlobalGameParameters();
  const int carsInRow = parameters.CarsNumberInPair;
  const float laneWidth = trackWidth / static_cast<float>(carsInRow);
  float total = 0.0f;
  float rowDepth = 0.0f;
  int pending = 0;
  for (size_t i = 0; i < carBoundsSizes.size(); ++i) {
    const engine::Vector3 size = carBoundsSizes[i];
    const bool last = i + 1 == carBoundsSizes.size();
    const float spacing = last ? 0.0f : parameters.SpacingBetweenCarPairs;
    if (size.x > laneWidth) {
      // A car too wide for a lane first closes the row being gathered, so that row's depth is not
      // lost.
      if (pending > 0) total += rowDepth + spacing;
      rowDepth = 0.0f;
      pending = 0;
      total += size.z + spacing;
    }
    rowDepth = pending == 0 ? size.z : engine::Mathf::Max(rowDepth, size.z);
    ++pending;
    // The last car also closes a row that is not full. With two per row, no car wider than a lane,
    // lengths 4, 5 and 4 and a spacing of 3, the total is (5 + 3) + 4 = 12, with no spacing after
    // the final row.
    if (pending == carsInRow || last) {
      total += rowDepth + spacing;
      rowDepth = 0.0f;
      pending = 0;
    }
  }
  return total;
}

void CarsOnTrackStartPlacingUtility::GetCarsInPair(std::span<const engine::Vector3> carBoundsSizes, float trackWidth,
                                                   int firstCarIndex, std::vector<int>& carsInPair) {
  carsInPair.clear();
  const int carsInRow = The::GlobalGameParameters().CarsNumberInPair;
  float widthSum = 0.0f;
  for (int i = firstCarIndex; i < static_cast<int>(carBoundsSizes.size()); ++i) {
    if (static_cast<int>(carsInPair.size()) >= carsInRow) break;
    const float width = carBoundsSizes[static_cast<size_t>(i)].x;
    // The first car that does not fit ends the row, and later narrower cars are not pulled
    // forward, which keeps the list order. In a width of 8, cars 3, 4 and 2 wide give a row of
    // two, since 7 + 2 exceeds 8.
    if (trackWidth < widthSum + width) break;
    carsInPair.push_back(i);
    widthSum += width;
  }
  // A car wider than the whole row still gets a place, and the caller's loop relies on this to
  // move on.
  if (carsInPair.empty()) carsInPair.push_back(firstCarIndex);
}

}  // namespace game
