#include "apps/race_runner/runner/racing_line_driver.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "game/data/the.h"
#include "game/race/ai/obstacle_avoidance_trajectory_builder.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_obstacle_bounds.h"
#include "game/race/obstacles/signed_track_distance.h"
#include "game/race/track/road_slices_map.h"

namespace race_runner {
namespace {

// How often it looks again for obstacles and cars ahead, as the opponents do.
constexpr float kRebuildInterval = 0.25f;
// The bend is judged between these distances ahead of the car.
constexpr float kBendNear = 15.0f;
constexpr float kBendFar = 60.0f;
// The sideways turn of the road over that stretch (sine of the angle) that takes the full inside.
constexpr float kFullInsideTurn = 0.25f;
// Room kept to the road's edge on the inside.
constexpr float kEdgeMargin = 1.5f;
// After a corridor it keeps that lane this far before it goes back to the line of the bends.
constexpr float kHoldAfterCorridor = 15.0f;

}  // namespace

RacingLineDriver::RacingLineDriver(game::CarActor& car) : car_(&car) {
  trajectory_.reserve(game::ObstacleAvoidanceTrajectoryBuilder::TrajectoryPointsCapacity);
  game::The::EventManager().CarPositionChanged.Subscribe({this, &RacingLineDriver::OnCarPositionChanged});
}

RacingLineDriver::~RacingLineDriver() {
  game::The::EventManager().CarPositionChanged.Unsubscribe({this, &RacingLineDriver::OnCarPositionChanged});
}

void RacingLineDriver::OnCarPositionChanged(game::CarActor* car) {
  if (car == nullptr || car != car_.get() || car->IsRespawning()) return;
  Steer(*car);
}

void RacingLineDriver::Steer(game::CarActor& car) {
  sinceRebuild_ += engine::Time::fixedDeltaTime();
  if (sinceRebuild_ >= kRebuildInterval) {
    sinceRebuild_ = 0.0f;
    const game::CarBody* body = car.GetCarBody();
    const int boundsID = body != nullptr && body->CarObstacleBounds ? body->CarObstacleBounds->instanceId() : 0;
    game::ObstacleAvoidanceTrajectoryBuilder::BuildTrajectoryAroundObstacles(
        car.InstanceID(), boundsID, car.LateralOffset(), car.DistanceFromStart(), car.SpeedInKmPerHour(), car.CarBounds(),
        trajectory_);
  }
  const auto passed = std::find_if(trajectory_.begin(), trajectory_.end(), [&car](const auto& point) {
    return game::SignedTrackDistance(point.distanceFromStart, car.DistanceFromStart()) >= 0.0f;
  });
  trajectory_.erase(trajectory_.begin(), passed);
  if (!trajectory_.empty()) {
    heldLane_ = trajectory_.front().lateralOffset;
    holdUntil_ = trajectory_.back().distanceFromStart + kHoldAfterCorridor;
    car.SetTargetLateralOffset(heldLane_);
  } else if (game::SignedTrackDistance(holdUntil_, car.DistanceFromStart()) > 0.0f) {
    car.SetTargetLateralOffset(heldLane_);
  } else {
    car.SetTargetLateralOffset(InsideOfTheBend(car));
  }
}

float RacingLineDriver::InsideOfTheBend(const game::CarActor& car) const {
  const game::RoadSlicesMap* map = car.GetRoadSlicesMap();
  if (map == nullptr) return 0.0f;
  const game::RoadSliceNative near = map->EvaluateByDistance(car.DistanceFromStart() + kBendNear);
  const game::RoadSliceNative far = map->EvaluateByDistance(car.DistanceFromStart() + kBendFar);
  // Positive when the road ahead turns toward the slices' right, the positive lateral side.
  const float turn = engine::Vector3::Dot(far.Forward(), near.Right());
  const float inside = car.GetMaxLateralOffsetAllowed() - kEdgeMargin;
  return engine::Mathf::Clamp(turn / kFullInsideTurn, -1.0f, 1.0f) * std::max(0.0f, inside);
}

}  // namespace race_runner
