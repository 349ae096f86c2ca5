/*
 * Measures how far one track position is ahead of another, using a calculator chosen by whether
 * the map is looped. Resolve has to run for each new map, because the looped form stores the track
 * length.
 */
#include "game/race/track/race_track_distances_calculator.h"

#include "game/race/track/road_slices_map.h"

namespace game {

std::unique_ptr<RaceTrackDistancesCalculator> RaceTrackDistancesCalculator::s_Instance;

// Replaces the shared calculator, so a pointer kept from Instance() dangles after this.
void RaceTrackDistancesCalculator::Resolve(const RoadSlicesMap& roadSlicesMap) {
  if (roadSlicesMap.IsLooped()) {
    s_Instance = std::make_unique<LoopedRaceTrackDistancesCalculator>(roadSlicesMap.TrackLength());
  } else {
    s_Instance = std::make_unique<RegularRaceTrackDistancesCalculator>();
  }
}

float RegularRaceTrackDistancesCalculator::GetSignedDistanceBetweenObjects(float objectInFrontDistanceFromStart,
                                                                           float objectInBackDistanceFromStart) const {
  return objectInFrontDistanceFromStart - objectInBackDistanceFromStart;
}

float LoopedRaceTrackDistancesCalculator::GetSignedDistanceBetweenObjects(float objectInFrontDistanceFromStart,
                                                                          float objectInBackDistanceFromStart) const {
  const float signedDistance = objectInFrontDistanceFromStart - objectInBackDistanceFromStart;
  // On a 1000 m loop, a front object at 10 and a back object at 990 give -980, which becomes 20:
  // the front one has just crossed the start.
  if (signedDistance < 0.0f && -signedDistance > halfOfTheTrackLength) return signedDistance + trackLength;
  return signedDistance;
}

}  // namespace game
