#pragma once
// One car's standing in the race: laps counted by wraps across the track's distance 0, finish
// passes counted separately (the HUD's laps), and whether it has finished.
#include "engine/core/object.h"
#include "game/race/cars/car_actor.h"

namespace game {

class CarRaceData {
 public:
  CarRaceData(CarActor& car, float trackLength, int lapsNumber);

  engine::Ref<CarActor> carActor;  // null once the car is destroyed
  float trackLength;
  int lapsNumber;
  // Forward wraps minus backward wraps; below 0 after rolling back across the start.
  int lapsCompleted = 0;
  bool isCurrentLapFinishPointPassed = false;
  int finishPointsPassed = 0;
  float carDistanceFromStart;
  bool isFinished = false;
  // The standings update in which it finished (counted from 1); 0 while racing.
  int finishUpdate = 0;

  int CarInstanceID() const { return carInstanceID_; }
  bool IsPlayer() const { return isPlayer_; }
  float TotalDistanceTravelled() const { return carDistanceFromStart + FullyCompletedLapsDistance(); }
  float FullyCompletedLapsDistance() const { return trackLength * static_cast<float>(lapsCompleted); }
  bool IsOnLastLap() const { return lapsCompleted >= lapsNumber - 1; }
  // Not clamped: may pass 1 on a loop before the finish stops the record.
  float RacePercentCompleted() const { return TotalDistanceTravelled() / (trackLength * static_cast<float>(lapsNumber)); }

 private:
  int carInstanceID_;
  bool isPlayer_;
};

}  // namespace game
