/*
 * Feeds a banked road normal and a range of speeds into the road gravity and compares the size and
 * direction of the resulting acceleration with hand-worked values.
 */
#include "game/race/cars/movement/car_road_gravity.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

TEST(CarRoadGravityTest, ScalesWithSpeedAlongTheRoadNormal) {
  game::GlobalGameParameters parameters;
  parameters.CarSpeedRangeForGravityScaling = {60.0f, 260.0f};
  parameters.CarGravityScaleOverSpeedRange = {1.0f, 2.2f};
  parameters.CarGravityScaleOverSpeedChangingCurve = engine::AnimationCurve::LinearZeroToOne();
  const Vector3 banked{0.5f, 0.8660254f, 0.0f};
  struct Case {
    float kmPerHour, scale;
  };
  // 160 km/h is halfway through 60..260, so the scale is 1 + 0.5 * 1.2 = 1.6. Speeds of 0 and 400
  // lie outside the range and take its end values.
  for (const Case c : {Case{0.0f, 1.0f}, Case{60.0f, 1.0f}, Case{160.0f, 1.6f}, Case{260.0f, 2.2f}, Case{400.0f, 2.2f}}) {
    const Vector3 a = game::CarRoadGravity::Acceleration(banked, 9.81f, c.kmPerHour, parameters);
    EXPECT_NEAR(a.Magnitude(), 9.81f * c.scale, 1e-3f) << c.kmPerHour;
    EXPECT_NEAR(Vector3::Angle(a, -banked), 0.0f, 1e-2f);
  }
  // A zero normal gives no direction to pull in, so the result must be exactly zero.
  EXPECT_EQ(game::CarRoadGravity::Acceleration(Vector3::zero, 9.81f, 100.0f, parameters), Vector3::zero);
}

}  // namespace
