/*
 * Turns speed into a gravity scale through a range and a curve, then aims the scaled pull against
 * the road normal.
 */
#include "game/race/cars/movement/car_road_gravity.h"

namespace game::CarRoadGravity {

engine::Vector3 Acceleration(const engine::Vector3& roadNormal, float gravityMagnitude, float speedKmPerHour,
                             const GlobalGameParameters& parameters) {
  // A range of 100 to 300 gives 0.5 at 200.
  const float t = parameters.CarSpeedRangeForGravityScaling.GetInverseLerpValue(speedKmPerHour);
  const float scale =
      parameters.CarGravityScaleOverSpeedRange.Lerp(parameters.CarGravityScaleOverSpeedChangingCurve.Evaluate(t));
  return -roadNormal * (gravityMagnitude * scale);
}

}  // namespace game::CarRoadGravity
