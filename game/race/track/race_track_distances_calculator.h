#pragma once
// Signed distance between two track positions, ahead positive; on a loop a gap of more than half
// the track counts the other way round.
#include <memory>

namespace game {

class RoadSlicesMap;

class RaceTrackDistancesCalculator {
 public:
  virtual ~RaceTrackDistancesCalculator() = default;
  virtual float GetSignedDistanceBetweenObjects(float objectInFrontDistanceFromStart,
                                                float objectInBackDistanceFromStart) const = 0;

  // The calculator of the current track; null before the first map is built.
  static RaceTrackDistancesCalculator* Instance() { return s_Instance.get(); }
  // Looped or regular, after the map.
  static void Resolve(const RoadSlicesMap& roadSlicesMap);

 private:
  static std::unique_ptr<RaceTrackDistancesCalculator> s_Instance;
};

class RegularRaceTrackDistancesCalculator final : public RaceTrackDistancesCalculator {
 public:
  float GetSignedDistanceBetweenObjects(float objectInFrontDistanceFromStart,
                                        float objectInBackDistanceFromStart) const override;
};

class LoopedRaceTrackDistancesCalculator final : public RaceTrackDistancesCalculator {
 public:
  explicit LoopedRaceTrackDistancesCalculator(float trackLength)
      : trackLength(trackLength), halfOfTheTrackLength(trackLength * 0.5f) {}
  float GetSignedDistanceBetweenObjects(float objectInFrontDistanceFromStart,
                                        float objectInBackDistanceFromStart) const override;

 private:
  float trackLength;
  float halfOfTheTrackLength;
};

}  // namespace game
