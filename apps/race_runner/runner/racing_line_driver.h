#pragma once
// The better scripted player: it steers the player's car itself, with the finger held down. Round
// lethal obstacles and cars close ahead it takes the free corridor the opponents would take (the
// same avoidance builder) and keeps its lane a little past it; elsewhere it holds the inside of
// the bend ahead, and the middle on the straights. Steers after the car's own physics steps (`CarPositionChanged`); stops with the race.
#include <vector>

#include "engine/core/object.h"
#include "game/race/ai/car_movement_trajectory_point.h"

namespace game {
class CarActor;
}

namespace race_runner {

class RacingLineDriver {
 public:
  explicit RacingLineDriver(game::CarActor& car);
  ~RacingLineDriver();
  RacingLineDriver(const RacingLineDriver&) = delete;
  RacingLineDriver& operator=(const RacingLineDriver&) = delete;

 private:
  void OnCarPositionChanged(game::CarActor* car);
  void Steer(game::CarActor& car);
  // The inside of the bend ahead as a lateral offset (0 on a straight).
  float InsideOfTheBend(const game::CarActor& car) const;

  engine::Ref<game::CarActor> car_;
  std::vector<game::CarMovementTrajectoryPoint> trajectory_;
  float sinceRebuild_ = 0.0f;
  float heldLane_ = 0.0f;    // the lane of the last corridor
  float holdUntil_ = -1.0f;  // track distance up to which it keeps that lane
};

}  // namespace race_runner
