/*
 * Checks the quaternion type by its effect on known vectors, by comparing results with rotations
 * built another way, and by round trips through Euler angles. Most checks go through SameRotation
 * or Near, which allow a small tolerance and print both operands when they fail. EXPECT_EQ is kept
 * for results that must be exact, such as the identity returned for a zero axis or direction.
 * Angles are in degrees, and a product applies its right operand first, so the expected values
 * throughout depend on that order.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"

namespace engine {
namespace {

::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
  // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both quaternions on
  // failure, and callers can still stream their own text after it.
  if (ApproximatelyEqual(a, b, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
  if (ApproximatelyEqual(a, b, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

TEST(Quaternion, AngleAxisTurnsForwardTowardsRightAroundUp) {
  // A 90 degree turn takes a perpendicular vector v to Cross(axis, v): up cross forward is right,
  // right cross forward is down, forward cross right is up. The three lines together fix the sign
  // of rotation around each axis.
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3::up) * Vector3::forward, Vector3::right));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3::right) * Vector3::forward, Vector3::down));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3::forward) * Vector3::right, Vector3::up));
  // A zero axis has no direction to normalise, so the angle of 45 is dropped and the exact
  // identity comes back.
  EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Vector3 cases[] = {{30.0f, 0.0f, 0.0f}, {0.0f, 45.0f, 0.0f}, {0.0f, 0.0f, 60.0f},
                           {30.0f, 45.0f, 60.0f}, {-20.0f, 200.0f, 10.0f}, {90.0f, 30.0f, 15.0f}};
  for (const Vector3& e : cases) {
    // The z turn stands rightmost and so acts first, then x, then y. Mixed cases such as (30, 45,
    // 60) catch a wrong order, which the single-axis cases cannot.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                                Quaternion::AngleAxis(e.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  // Each input keeps x within -90..90. Beyond that, another triple describes the same rotation, as
  // (100, 0, 0) equals (80, 180, 180), and the input could not be expected back. Negative angles
  // return with 360 added, so -10 becomes 350.
  const struct {
    Vector3 in;
    Vector3 want;  // in 0..360
  } cases[] = {
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
      {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{80.0f, 170.0f, 250.0f}, {80.0f, 170.0f, 250.0f}},
      {{0.0f, 359.0f, 0.0f}, {0.0f, 359.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    const Vector3 got = Quaternion::Euler(c.in).EulerAngles();
    EXPECT_TRUE(Near(got, c.want, 1e-3f)) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST(Quaternion, EulerAnglesAtGimbalLockStillReproduceTheRotation) {
  for (float pitch : {90.0f, -90.0f}) {
    // At a pitch of 90 or -90, yaw and roll turn around the same line, so just their combination
    // survives: 30 - 20 = 10 degrees at +90, 30 + 20 = 50 at -90. The original angles cannot be
    // recovered, so the test compares rotations and the range of the angles.
    const Quaternion q = Quaternion::Euler(pitch, 30.0f, 20.0f);
    const Vector3 e = q.EulerAngles();
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-4f)) << pitch;
    for (float angle : {e.x, e.y, e.z}) {
      EXPECT_GE(angle, 0.0f);
      EXPECT_LT(angle, 360.0f);
    }
  }
}

TEST(Quaternion, LookRotation) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity));

  const Quaternion right = Quaternion::LookRotation(Vector3::right);
  EXPECT_TRUE(Near(right * Vector3::forward, Vector3::right));
  EXPECT_TRUE(Near(right * Vector3::up, Vector3::up));

  const Vector3 dir = Vector3{1.0f, 2.0f, 3.0f}.Normalized();
  // The factor of 4 shows that the length of the direction does not affect the result.
  const Quaternion q = Quaternion::LookRotation(dir * 4.0f);
  EXPECT_TRUE(Near(q * Vector3::forward, dir));
  EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f);  // keeps the horizon level
  EXPECT_GT((q * Vector3::up).y, 0.0f);

  // The second argument chooses where up points. Here it is already perpendicular to forward, so
  // it is met exactly.
  const Quaternion banked = Quaternion::LookRotation(Vector3::forward, Vector3::right);
  EXPECT_TRUE(Near(banked * Vector3::up, Vector3::right));
}

TEST(Quaternion, LookRotationAlongUpIsStillAValidRotation) {
  for (Vector3 forward : {Vector3::up, Vector3::down}) {
    // Looking along up leaves the sideways axis undefined, since the cross product of the two is
    // zero. The roll is therefore left open, and the test asks for unit length and the right
    // forward direction.
    const Quaternion q = Quaternion::LookRotation(forward);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * Vector3::forward, forward));
  }
}

TEST(Quaternion, FromToRotation) {
  // The inputs include vectors that are not unit length, two opposite pairs and one equal pair.
  // Opposite vectors have no unique turning axis, so the check is where the vector lands and not
  // which quaternion was chosen.
  const struct {
    Vector3 from, to;
  } cases[] = {
      {Vector3::forward, Vector3::right},
      {Vector3::up, {1.0f, 1.0f, 0.0f}},
      {Vector3::forward, Vector3::back},
      {Vector3::right, Vector3::left},
      {{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from * 3.0f, c.to);
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized())) << c.from.x << c.from.y << c.from.z;
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, RotateTowardsCapsTheTurn) {
  const Quaternion target = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, target, 30.0f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0.0f, 30.0f, 0.0f)));
  // The limit of 120 exceeds the 90 degrees left, so the target itself is returned, without
  // rounding.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, target, 120.0f), target);
}

TEST(Quaternion, Interpolation) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180.0f, Vector3::up)));
  // Halfway, a normalised linear blend matches the spherical one by symmetry. At other fractions
  // the two differ slightly.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
  // b and -b are the same rotation; the blend must take the short way.
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  // Without a sign flip, halfway to negB would be a turn of -135 degrees around up instead of 45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
}

TEST(Quaternion, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(20.0f, 130.0f, -40.0f);
  const Vector3 v{1.0f, -2.0f, 0.5f};
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
}

TEST(Quaternion, ComposeAppliesRightOperandFirst) {
  const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
  const Quaternion roll = Quaternion::AngleAxis(90.0f, Vector3::forward);
  // Roll takes right to up; yaw then leaves up alone.
  EXPECT_TRUE(Near((yaw * roll) * Vector3::right, Vector3::up));
  // In the reverse order yaw would take right to back, which lies on the roll axis and stays
  // there, so the result would be back instead of up.
  EXPECT_TRUE(Near(yaw * (roll * Vector3::right), (yaw * roll) * Vector3::right));
}

TEST(Quaternion, AngleAndAxis) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0.0f, 0.0f, 70.0f)), 70.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity, Quaternion::identity), 0.0f);
  float degrees = 0.0f;
  Vector3 axis;
  // The half angle is -30, giving y = -0.5 and w = 0.87. With w positive the angle reads 60, and
  // the minus sign moves into the axis, which points down.
  Quaternion::AngleAxis(-60.0f, Vector3::up).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 60.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3::down));
}

TEST(Quaternion, NormalizedOfZeroIsIdentity) {
  // Dividing by a zero length would yield NaN, so identity stands in for it.
  EXPECT_EQ((Quaternion{0.0f, 0.0f, 0.0f, 0.0f}).Normalized(), Quaternion::identity);
  EXPECT_TRUE(SameRotation((Quaternion{0.0f, 0.0f, 0.0f, 3.0f}).Normalized(), Quaternion::identity));
}

}  // namespace
}  // namespace engine
