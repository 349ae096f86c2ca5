/*
 * Hands both distances to the track's calculator when an instance exists, else subtracts: 30 and
 * 10 give 20.
 */
#include "game/race/obstacles/signed_track_distance.h"

#include "game/race/track/race_track_distances_calculator.h"

namespace game {

float SignedTrackDistance(float inFront, float behind) {
  const RaceTrackDistancesCalculator* calculator = RaceTrackDistancesCalculator::Instance();
  return calculator != nullptr ? calculator->GetSignedDistanceBetweenObjects(inFront, behind) : inFront - behind;
}

}  // namespace game
