#include "game/race/track/road_slice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hand_made_tracks.h"

namespace {

using engine::Vector3;

TEST(RoadSliceTest, NativeCopyCarriesSevenPointsAndDerivedValues) {
  game::RoadSlice slice = test::MakeSlice({1.0f, 2.0f, 3.0f}, Vector3::right, 12.0f, 40.0f);
  slice.isCliff = true;
  slice.CalculateRotationAndTRSMatrices();
  const game::RoadSliceNative native = slice.ToNative();
  EXPECT_TRUE(native.IsValid());
  EXPECT_EQ(native.distanceFromStart, 40.0f);
  EXPECT_EQ(native.first.lateralOffset, -6.0f);
  EXPECT_EQ(native.fourth.lateralOffset, 0.0f);
  EXPECT_EQ(native.seventh.lateralOffset, 6.0f);
  // World to slice-local: x lateral, y up, z along the road.
  const Vector3 local = native.TRSMatrixInverse().MultiplyPoint(Vector3{1.0f, 2.0f, 3.0f} + Vector3::right * 5.0f +
                                                                 Vector3::up * 1.0f + Vector3::back * 2.0f);
  EXPECT_TRUE(engine::ApproximatelyEqual(local, Vector3{2.0f, 1.0f, 5.0f}, 1e-4f));
  EXPECT_TRUE(engine::ApproximatelyEqual(native.TRSMatrix(), slice.TRSMatrix()));
  EXPECT_FALSE(slice.Copy().isCliff);
}

TEST(RoadSliceTest, HeightIsTheLocalDropFromCentreToEdge) {
  game::RoadSlice slice = test::MakeSlice({}, Vector3::forward, 12.0f, 0.0f);
  slice.points[0].position.y = -1.5f;  // the managed slice measures the left edge against the centre
  slice.points[6].position.y = -0.5f;  // the native one the centre against the right edge
  slice.CalculateRotationAndTRSMatrices();
  EXPECT_NEAR(slice.Height(), 1.5f, 1e-5f);
  EXPECT_NEAR(slice.ToNative().Height(), 0.5f, 1e-5f);
}

TEST(RoadSliceTest, LerpClampsAndRecomputes) {
  const game::RoadSlice a = test::MakeSlice({}, Vector3::forward, 10.0f, 0.0f);
  const game::RoadSlice b = test::MakeSlice({10.0f, 0.0f, 10.0f}, Vector3::right, 14.0f, 20.0f);
  const game::RoadSlice half = game::RoadSlice::Lerp(a, b, 0.5f);
  EXPECT_EQ(half.points.size(), 7u);
  EXPECT_NEAR(half.width, 12.0f, 1e-5f);
  EXPECT_TRUE(engine::ApproximatelyEqual(half.forward, Vector3{0.70710677f, 0.0f, 0.70710677f}, 1e-4f));
  const game::RoadSliceNative past = game::RoadSliceNative::Lerp(a.ToNative(), b.ToNative(), 2.0f);
  EXPECT_TRUE(past.IsValid());
  EXPECT_EQ(past.distanceFromStart, 20.0f);
  EXPECT_TRUE(engine::ApproximatelyEqual(past.TRSMatrix(), b.ToNative().TRSMatrix(), 1e-4f));
}

TEST(RoadSlicePointTest, NativeLerpIsUnclampedAndComponentWise) {
  const game::RoadSlicePointNative a{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, -1.0f};
  const game::RoadSlicePointNative b{{2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f};
  const game::RoadSlicePointNative past = game::RoadSlicePointNative::Lerp(a, b, 1.5f);
  EXPECT_EQ(past.position.x, 3.0f);
  EXPECT_EQ(past.lateralOffset, 2.0f);
  const game::RoadSlicePointNative half = game::RoadSlicePointNative::Lerp(a, b, 0.5f);
  EXPECT_EQ(half.normal.x, 0.5f);  // not renormalised
  const game::RoadSlicePoint managed = game::RoadSlicePoint::Lerp(a.ToRoadSlicePoint(), b.ToRoadSlicePoint(), 0.5f);
  EXPECT_NEAR(managed.normal.Magnitude(), 1.0f, 1e-5f);  // along the arc
  EXPECT_EQ(game::RoadSlicePoint::Lerp(a.ToRoadSlicePoint(), b.ToRoadSlicePoint(), 1.5f).position.x, 2.0f);
}

// Below the normalized lerp's angle the result stays on the arc within its tolerance; above it
// (and across the switch) the exact form holds. Lengths blend linearly either way.
TEST(RoadSlicePointTest, SlerpDirectionStaysOnTheArc) {
  const Vector3 axes[] = {Vector3::forward, Vector3{0.3f, 0.1f, -0.95f}.Normalized()};
  const float degrees[] = {0.05f, 0.5f, 2.0f, 5.0f, 9.0f, 9.9f, 10.0f, 12.0f, 30.0f, 90.0f, 170.0f};
  const float ts[] = {0.1f, 0.25f, 0.5f, 0.73f, 0.9f};
  for (const Vector3& a : axes) {
    const Vector3 side = Vector3::Cross(a, Vector3::up).Normalized();
    for (const float deg : degrees) {
      const double angle = static_cast<double>(deg) * 3.14159265358979 / 180.0;
      const Vector3 b = a * static_cast<float>(std::cos(angle)) + side * static_cast<float>(std::sin(angle));
      for (const float t : ts) {
        const Vector3 result = game::SlerpDirection(a * 2.0f, b * 4.0f, t);
        EXPECT_NEAR(result.Magnitude(), 2.0f + 2.0f * t, 1e-4f) << deg << " " << t;
        // The exact slerp turns by t * angle in the plane of a and b.
        const Vector3 unit = result.Normalized();
        const double turned = std::atan2(static_cast<double>(Vector3::Dot(unit, side)), static_cast<double>(Vector3::Dot(unit, a)));
        EXPECT_NEAR(turned, static_cast<double>(t) * angle, game::SlerpDirectionNlerpTolerance + 2e-6) << deg << " " << t;
        EXPECT_NEAR(Vector3::Dot(unit, Vector3::Cross(a, side)), 0.0f, 1e-5f) << deg << " " << t;
      }
    }
  }
}

// The map hands every interpolation the measures of its slices' directions, worked out once; the
// result must be the one the plain form gives, to the bit, on every branch: equal, tiny, the
// normalized lerp, the arc, opposite and zero-length directions, lengths other than one, t past
// either end.
TEST(RoadSlicePointTest, MeasuredSlerpIsThePlainSlerpToTheBit) {
  const Vector3 a = Vector3{0.3f, 0.9f, -0.2f}.Normalized();
  const Vector3 side = Vector3::Cross(a, Vector3::up).Normalized();
  std::vector<Vector3> others = {a, -a, Vector3::zero, Vector3{1e-7f, 0.0f, 0.0f}, a * 3.0f};
  for (const float deg : {0.001f, 0.3f, 4.0f, 9.89f, 9.95f, 25.0f, 120.0f, 179.9f}) {
    const float angle = deg * engine::Mathf::PI / 180.0f;
    others.push_back(a * std::cos(angle) + side * std::sin(angle));
    others.push_back((a * std::cos(angle) - side * std::sin(angle)) * 0.7f);
  }
  for (const Vector3& from : {a, a * 2.5f, Vector3::zero}) {
    for (const Vector3& to : others) {
      for (const float t : {-0.5f, 0.0f, 1e-6f, 0.2f, 0.5f, 0.999f, 1.0f, 1.7f}) {
        const Vector3 plain = game::SlerpDirection(from, to, t);
        const Vector3 measured = game::SlerpDirection(from, game::DirectionMeasure::Of(from), to,
                                                      game::DirectionMeasure::Of(to), t);
        EXPECT_EQ(measured, plain) << to.x << "," << to.y << "," << to.z << " t " << t;
      }
    }
  }
}

}  // namespace
