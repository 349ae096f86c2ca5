/*
 * Pins down vector arithmetic: normalising, products, angles, projections, limited steps, damping,
 * indexing and conversions. Exact equality is used where the inputs make the float results exact,
 * and ApproximatelyEqual where rounding can creep in. Zero vectors recur as inputs, since lengths
 * appear as divisors in several of these operations.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/vector.h"

namespace engine {
namespace {

TEST(Vector3, NormalizedOfTinyVectorIsZero) {
  // A length of 9e-6 already counts as zero, which avoids blowing rounding noise up to a unit
  // direction. The last row has length 5, giving 3 / 5 and 4 / 5.
  const struct {
    Vector3 in;
    Vector3 want;
  } cases[] = {
      {{0.0f, 0.0f, 0.0f}, Vector3::zero},
      {{9e-6f, 0.0f, 0.0f}, Vector3::zero},
      {{0.0f, 0.0f, 5.0f}, Vector3::forward},
      {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ApproximatelyEqual(c.in.Normalized(), c.want)) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
  EXPECT_EQ((Vector2{9e-6f, 0.0f}).Normalized(), Vector2::zero);
  EXPECT_EQ((Vector4{0.0f, 0.0f, 0.0f, 9e-6f}).Normalized(), Vector4::zero);
  Vector3 v{0.0f, 2.0f, 0.0f};
  v.Normalize();
  EXPECT_EQ(v, Vector3::up);
}

TEST(Vector3, CrossFollowsLeftHandedAxes) {
  // Forward is +z, so the usual component formula gives right cross up = forward. Swapping the
  // operands flips the sign, and the quaternion turns follow the same convention.
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
}

TEST(Vector3, Angles) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f);
  // A zero vector has no direction, and dividing by its length would give NaN, so the angle is
  // defined as 0.
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::zero), 0.0f);
  EXPECT_NEAR(Vector3::Angle({1.0f, 1.0f, 0.0f}, Vector3::right * 7.0f), 45.0f, 1e-4f);

  // The sign tells whether the cross product of the two vectors points along the axis. Forward
  // cross right is up, so the result is positive around up and negative around down.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f);

  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
}

TEST(Vector3, Projections) {
  const Vector3 v{3.0f, 4.0f, 5.0f};
  // The dot product 8 over the squared length 4 gives a factor of 2, and 2 × (0, 2, 0) is (0, 4,
  // 0). The length of the direction cancels out.
  EXPECT_EQ(Vector3::Project(v, Vector3::up * 2.0f), (Vector3{0.0f, 4.0f, 0.0f}));
  EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), (Vector3{3.0f, 0.0f, 5.0f}));
  // The dot product with the normal is -1, and subtracting twice that along up turns y from -1 to
  // 1.
  EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up), (Vector3{1.0f, 1.0f, 0.0f}));
}

TEST(Vector3, StepsAndLimits) {
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {10.0f, 0.0f, 0.0f}, 3.0f), (Vector3{3.0f, 0.0f, 0.0f}));
  // The distance of 1 is less than the step of 3, so the result lands on the target and does not
  // pass it.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {1.0f, 0.0f, 0.0f}, 3.0f), Vector3::right);
  EXPECT_TRUE(ApproximatelyEqual(Vector3::ClampMagnitude({0.0f, 0.0f, 10.0f}, 2.0f), Vector3::forward * 2.0f));
  EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 0.0f, 1.0f}, 2.0f), Vector3::forward);
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 2.0f), Vector3::one);
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2.0f), Vector3::one * 2.0f);
  EXPECT_EQ(Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}), (Vector3{2.0f, 6.0f, 12.0f}));
  EXPECT_EQ(Vector3::Min({1.0f, 5.0f, 3.0f}, {2.0f, 4.0f, 3.0f}), (Vector3{1.0f, 4.0f, 3.0f}));
  EXPECT_EQ(Vector3::Max({1.0f, 5.0f, 3.0f}, {2.0f, 4.0f, 3.0f}), (Vector3{2.0f, 5.0f, 3.0f}));
}

TEST(Vector3, SmoothDamp) {
  Vector3 velocity;
  const Vector3 still = Vector3::SmoothDamp(Vector3::zero, Vector3::one, velocity, 0.3f, 0.0f);
  EXPECT_EQ(still, Vector3::zero);

  Vector3 value;
  const Vector3 target{0.0f, 3.0f, 4.0f};
  for (int i = 0; i < 300; ++i) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    // The target has length 5 and lies on a straight path from the start, so a greater length
    // means an overshoot.
    ASSERT_LE(value.Magnitude(), 5.0f + 1e-4f);
  }
  EXPECT_TRUE(ApproximatelyEqual(value, target, 1e-3f));

  // Clearing the velocity keeps the previous run from leaking into the speed cap check, where one
  // step may cover 5 × 0.1 = 0.5.
  velocity = Vector3::zero;
  const Vector3 capped = Vector3::SmoothDamp(Vector3::zero, {0.0f, 0.0f, 100.0f}, velocity, 0.1f, 5.0f, 0.1f);
  EXPECT_LE(capped.Magnitude(), 0.5f + 1e-4f);
}

TEST(Vector3, IndexAccess) {
  Vector3 v{1.0f, 2.0f, 3.0f};
  // Writing through the index changes the named field, so index 2 and z share storage.
  v[2] = 7.0f;
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v.z, 7.0f);
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(v[-1], std::out_of_range);
}

TEST(Vector3, ConversionsAndApproximateEquality) {
  EXPECT_EQ(ToVector3(Vector2{1.0f, 2.0f}, 3.0f), (Vector3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(ToVector2(Vector3{1.0f, 2.0f, 3.0f}), (Vector2{1.0f, 2.0f}));
  EXPECT_EQ(ToVector3(Vector4{1.0f, 2.0f, 3.0f, 4.0f}), (Vector3{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(ToVector4(Vector3{1.0f, 2.0f, 3.0f}, 1.0f), (Vector4{1.0f, 2.0f, 3.0f, 1.0f}));
  EXPECT_TRUE(ApproximatelyEqual(Vector3::one, Vector3::one + Vector3{1e-6f, 0.0f, 0.0f}));
  EXPECT_FALSE(ApproximatelyEqual(Vector3::one, Vector3::one + Vector3{1e-3f, 0.0f, 0.0f}));
  // The == operator is exact: 1e-6 is several float steps at 1, so the vectors differ here
  // although the approximate comparison above accepts them.
  EXPECT_NE(Vector3::one, (Vector3::one + Vector3{1e-6f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace engine
