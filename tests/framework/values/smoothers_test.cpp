/*
 * Exercises values that approach a target over time and a point that travels along a path. Steps
 * are passed in by hand, so results do not depend on a clock. The dampers are given a target and
 * then updated repeatedly, keeping their state between calls; the path likewise remembers how far
 * Move has gone, while Lerp asks for a position by share of length.
 */
#include <gtest/gtest.h>

#include "engine/math/scalar.h"
#include "framework/values/float_value_smooth_damper.h"
#include "framework/values/vector3_movement_by_path.h"
#include "framework/values/vector3_smooth_damp.h"

namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Overrides the change hook to count how often an update reports.
class CountingDamper : public framework::FloatValueSmoothDamper {
 public:
  using FloatValueSmoothDamper::FloatValueSmoothDamper;
  int changes = 0;

 protected:
  void OnValueChanged() override { ++changes; }
};

TEST(FloatValueSmoothDamper, ZeroStepKeepsTheValueAndEveryStepReports) {
  CountingDamper damper(1, 0.3f, engine::Mathf::Infinity);
  damper.SetTargetValue(5);
  // A step of zero leaves the value at 1 but still calls the hook once.
  damper.UpdateObject(0.0f);
  EXPECT_FLOAT_EQ(damper.CurrentValue(), 1);
  EXPECT_EQ(damper.changes, 1);
  // About 3.3 s in all, some eleven smoothing times of 0.3 s, so the value has settled.
  for (int i = 0; i < 200; ++i) damper.UpdateObject(1.0f / 60);
  EXPECT_NEAR(damper.CurrentValue(), 5, 1e-3f);
  // Arriving at the target does not make the damper removable.
  EXPECT_FALSE(damper.CanBeRemovedFromUpdate());

  damper.Reset(-2);
  EXPECT_FLOAT_EQ(damper.CurrentValue(), -2);
  damper.UpdateObject(0.1f);
  EXPECT_FLOAT_EQ(damper.CurrentValue(), -2);  // target reset too
}

TEST(FloatValueSmoothDamper, ZeroSmoothingTimeActsAsATenThousandthAndSpeedLimits) {
  // The stored time 0.3 and speed limit 1 are replaced by the arguments of the update below.
  framework::FloatValueSmoothDamper fast(0, 0.3f, 1);
  // T = 0 is 0.0001 (no division by zero): one frame all but lands on the target.
  fast.UpdateObject(10, 0, engine::Mathf::Infinity, 1.0f / 60);
  EXPECT_NEAR(fast.CurrentValue(), 10, 1e-3f);

  // The distance taken into account is capped at S*T = 2, so one step of 0.1 s moves well under 1.
  framework::FloatValueSmoothDamper capped(0, 1, 2);
  capped.SetTargetValue(10);
  capped.UpdateObject(0.1f);
  EXPECT_GT(capped.CurrentValue(), 0);
  EXPECT_LT(capped.CurrentValue(), 0.1f);
  // Same start, time and target, but the full distance of 10 counts instead of 2, so the step is
  // much longer.
  framework::FloatValueSmoothDamper free(0, 1, engine::Mathf::Infinity);
  free.SetTargetValue(10);
  free.UpdateObject(0.1f);
  EXPECT_GT(free.CurrentValue(), 2 * capped.CurrentValue());
}

TEST(Vector3SmoothDamp, StepsTowardTheTargetAndResetOnlyStops) {
  framework::Vector3SmoothDamp damp({0, 0, 0}, 0.2f, engine::Mathf::Infinity);
  damp.SetTargetValue({10, 0, 0});
  damp.Update(0);
  ExpectNear(damp.CurrentValue(), {0, 0, 0});
  damp.Update(0.05f);
  const Vector3 moved = damp.CurrentValue();
  EXPECT_GT(moved.x, 0);
  EXPECT_LT(moved.x, 10);
  // Reset leaves the value where it is, unlike the float damper's Reset, which takes a new one.
  damp.Reset();
  ExpectNear(damp.CurrentValue(), moved);
  damp.Update({0, 4, 0}, 0, 0.05f);  // T = 0: lands at once
  ExpectNear(damp.CurrentValue(), {0, 4, 0});
  // This moves the target as well; otherwise the next update would head back to the old one.
  damp.SetInitialValue({1, 1, 1});
  damp.Update(0.1f);
  ExpectNear(damp.CurrentValue(), {1, 1, 1});
}

TEST(Vector3MovementByPath, LengthLerpAndMoveAlongThreePoints) {
  // The segments are 3 and 4 long. Half of 7 is 3.5, which is the whole first segment and 0.5 of
  // the second.
  framework::Vector3MovementByPath path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  EXPECT_FLOAT_EQ(path.GetPathLength(), 7);
  ExpectNear(path.Lerp(0.5f), {3, 0.5f, 0});
  ExpectNear(path.Lerp(-1), {0, 0, 0});
  ExpectNear(path.Lerp(1), {3, 4, 0});
  ExpectNear(path.Lerp(2), {3, 4, 0});

  // Moves add up: after 2 + 2 = 4 the point is 1 beyond the corner at 3.
  ExpectNear(path.Move(2), {2, 0, 0});
  ExpectNear(path.Move(2), {3, 1, 0});  // turns the corner with the remainder
  EXPECT_FALSE(path.IsEndPointReached());
  // More than the remaining distance stops at the last point.
  ExpectNear(path.Move(10), {3, 4, 0});
  EXPECT_TRUE(path.IsEndPointReached());
  // Once complete, small steps do not walk on from the old position.
  ExpectNear(path.Move(0.5f), {3, 4, 0});
  ExpectNear(path.Move(0.5f), {3, 4, 0});

  path.Reset();
  EXPECT_FALSE(path.IsEndPointReached());
  ExpectNear(path.Move(10), {3, 4, 0});
  EXPECT_TRUE(path.IsEndPointReached());
}

TEST(Vector3MovementByPath, FewerThanTwoPointsIsComplete) {
  framework::Vector3MovementByPath empty;
  // With no points there is no segment to walk, so the path counts as finished and gives the zero
  // vector.
  empty.SetPoints({});
  EXPECT_TRUE(empty.IsEndPointReached());
  ExpectNear(empty.Move(1), {0, 0, 0});
  ExpectNear(empty.Lerp(0.5f), {0, 0, 0});

  framework::Vector3MovementByPath single({{2, 2, 2}});
  EXPECT_TRUE(single.IsEndPointReached());
  EXPECT_FLOAT_EQ(single.GetPathLength(), 0);
  ExpectNear(single.Move(1), {2, 2, 2});
  // Reset cannot reopen a path that has no segment.
  single.Reset();
  EXPECT_TRUE(single.IsEndPointReached());
  ExpectNear(single.Lerp(1), {2, 2, 2});
}

}  // namespace
