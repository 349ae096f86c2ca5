/*
 * Checks the speed arithmetic of a car relative to the road it is on. Velocities in m/s are taken
 * into a road frame, the part along the road normal is dropped, and the rest is read in km/h. The
 * limit cases then pick a target speed, and the last test rescales a velocity to a given
 * road-plane speed and measures it again with the first function.
 */
#include "game/race/cars/movement/car_speed.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using namespace game;

// The frame sits away from the origin on purpose: a velocity has to be turned by the inverse
// matrix without its translation, or the 5, 1, -3 offset would show up in the speeds.
Matrix4x4 RoadFrame(Vector3 forward, Vector3 normal) {
  return Matrix4x4::TRS({5.0f, 1.0f, -3.0f}, Quaternion::LookRotation(forward, normal), Vector3::one);
}

TEST(CarSpeedTest, LeavesOutTheVelocityAlongTheRoadNormal) {
  struct Case {
    Vector3 velocity, forward, normal;
    float kmPerHour;
  };
  const Vector3 banked = Vector3{0.5f, 0.8660254f, 0.0f};  // 30 degrees to the right
  const Case cases[] = {
      {{3.0f, 0.0f, 4.0f}, Vector3::forward, Vector3::up, 18.0f},
      {{3.0f, 7.0f, 4.0f}, Vector3::forward, Vector3::up, 18.0f},   // climbing off the road: not counted
      {{0.0f, -9.0f, 0.0f}, Vector3::forward, Vector3::up, 0.0f},   // falling straight down
      {banked * 10.0f + Vector3{0.0f, 0.0f, 20.0f}, Vector3::forward, banked, 72.0f},
      {Vector3::zero, Vector3::forward, Vector3::up, 0.0f},
  };
  for (const Case& c : cases) {
    const Matrix4x4 road = RoadFrame(c.forward, c.normal);
    // Worked values: (3, 4) in the plane is 5 m/s, times 3.6 is 18 km/h. In the banked case the 10
    // m/s along the normal drops out and 20 m/s forward leaves 72 km/h.
    EXPECT_NEAR(CarSpeed::InRoadPlaneKmPerHour(c.velocity, road.Inverse()), c.kmPerHour, 1e-3f)
        << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z;
  }
}

TEST(CarSpeedTest, LimitTargetsFollowMaximumThenMinimum) {
  struct Case {
    float speed, max, min, target;  // target < 0: the velocity stays
  };
  const Case cases[] = {
      {250.0f, 200.0f, 0.0f, 200.0f},
      {200.0f, 200.0f, 0.0f, -1.0f},   // exactly at the maximum is not clamped
      {150.0f, 200.0f, 0.0f, -1.0f},
      {150.0f, 100.0f, 120.0f, -1.0f}, // a maximum not above the minimum never clamps downward
      {100.0f, 100.0f, 100.0f, -1.0f},
      {30.0f, 200.0f, 50.0f, 50.0f},
      {30.0f, 200.0f, 0.0f, -1.0f},    // minimum 0: none
      {30.0f, 200.0f, -1.0f, -1.0f},   // minimum -1: none
      {0.0f, 200.0f, -1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    // Exact comparison works because the result is either one of the limits passed in or the -1
    // marker, not a computed value.
    EXPECT_EQ(CarSpeed::LimitTargetKmPerHour(c.speed, c.max, c.min), c.target)
        << c.speed << " " << c.max << " " << c.min;
  }
}

TEST(CarSpeedTest, MatchingASpeedKeepsTheNormalPartAndTheDirection) {
  const Vector3 banked = Vector3{0.5f, 0.8660254f, 0.0f};
  const Matrix4x4 road = RoadFrame(Vector3::forward, banked);
  const Vector3 v = banked * 3.0f + Vector3{0.0f, 0.0f, 40.0f};
  // 72 km/h is 20 m/s, so the 40 m/s forward part is halved while the 3 m/s along the normal stays
  // as it was.
  const Vector3 matched = CarSpeed::WithRoadPlaneSpeed(v, 72.0f, road, road.Inverse());
  EXPECT_NEAR(Vector3::Dot(matched, banked), 3.0f, 1e-4f);
  EXPECT_NEAR(CarSpeed::InRoadPlaneKmPerHour(matched, road.Inverse()), 72.0f, 1e-3f);
  EXPECT_NEAR(matched.z, 20.0f, 1e-4f);

  // No road-plane part: nothing to scale, and no NaN.
  const Vector3 still = CarSpeed::WithRoadPlaneSpeed(banked * 2.0f, 50.0f, road, road.Inverse());
  EXPECT_NEAR((still - banked * 2.0f).Magnitude(), 0.0f, 1e-5f);
}

}  // namespace
