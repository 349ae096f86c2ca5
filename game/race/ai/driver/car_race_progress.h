#pragma once
// What an opponent reads of a car's race record each step. The standings own the records; the
// race set-up installs a source that reads them. Without one an opponent reads its distance from
// the start and measures its gap to the player the short way along the track.
namespace game {

class CarActor;

struct CarRaceProgress {
  float totalDistanceTravelled = 0.0f;
  float racePercentCompleted = 0.0f;  // 0..1
  int lapsCompleted = 0;
  bool isOnLastLap = true;
};

class ICarRaceProgressSource {
 public:
  virtual ~ICarRaceProgressSource() = default;
  // False when the car has no record.
  virtual bool TryGetRaceProgress(const CarActor& car, CarRaceProgress& progress) const = 0;
};

}  // namespace game
