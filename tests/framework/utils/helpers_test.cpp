/*
 * Checks the geometry, ballistics, bounds and small value helpers against results that can be
 * worked out by hand. Tests that expect a logged error use an engine fixture with a log, and those
 * that need transforms create game objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "framework/utils/helpers.h"
#include "framework/utils/value_extensions.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;
namespace H = framework::Helpers;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Helpers, SegmentIntersection) {
  const struct {
    Vector2 a1, a2, b1, b2;
    bool hit;
  } cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},   // crossing
      {{0, 0}, {1, 0}, {1, 0}, {1, 5}, true},   // touching end points (ua = 1, ub = 0)
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false},  // parallel
      {{0, 0}, {1, 0}, {0, 0}, {2, 0}, false},  // collinear: den = 0
      {{0, 0}, {1, 1}, {3, 0}, {3, 5}, false},  // would meet beyond the end
  };
  // The first pair crosses at (1, 1), halfway along both segments. In the last pair the lines
  // would meet at (3, 3), three times the length of the first segment, so it is no hit.
  for (const auto& c : cases) EXPECT_EQ(H::IsLineIntersects(c.a1, c.a2, c.b1, c.b2), c.hit);
}

TEST(Helpers, RectangleAgainstSegment) {
  // The rectangle is centred on (0, 0), so this segment crosses its left side and ends in the
  // middle. Only crossings of the outline count, which is why the next one gives false.
  EXPECT_TRUE(H::IsRectIntersectsWithLine({0, 0}, {2, 2}, {-3, 0}, {0, 0}));
  EXPECT_FALSE(H::IsRectIntersectsWithLine({0, 0}, {2, 2}, {-0.5f, 0}, {0.5f, 0}));  // wholly inside
  EXPECT_FALSE(H::IsRectIntersectsWithLine({0, 0}, {2, 2}, {3, 3}, {4, 5}));
}

TEST(Helpers, ProjectionOnALine) {
  // The offset (1, 3) dotted with the direction (4, 0) is 4, and 4 / 16 = 0.25. For (-2, 1) it is
  // -8 / 16 = -0.5, a point before the start of the line.
  EXPECT_NEAR(H::GetNormalizedTOfPointOnLineProjection2D({0, 0}, {4, 0}, {1, 3}), 0.25f, 1e-6f);
  EXPECT_NEAR(H::GetNormalizedTOfPointOnLineProjection2D({0, 0}, {4, 0}, {-2, 1}), -0.5f, 1e-6f);  // not clamped
  const Vector2 p = H::GetPointOnLineProjection2D({1, 1}, {1, 5}, {3, 2});
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
}

TEST(Helpers, RotationAroundPivotAndFovScaling) {
  // The offset from the pivot is (1, 0, 0). A turn of 90 degrees about y makes it (0, 0, -1), and
  // adding the pivot (1, 0, 1) gives (1, 0, 0).
  ExpectNear(H::RotatePointAroundPivot({2, 0, 1}, {1, 0, 1}, {0, 90, 0}), {1, 0, 0});
  EXPECT_FLOAT_EQ(H::ScaleCameraFovByCurrentAspect(60.0f, 1.7777778f, 2.0f * 1.7777778f), 120.0f);
}

class HelpersWithLog : public test::EngineTest {};

TEST_F(HelpersWithLog, ZeroDivisorsGiveADefaultAndALog) {
  EXPECT_FLOAT_EQ(H::ScaleCameraFovByCurrentAspect(60.0f, 0.0f, 2.0f), 60.0f);
  EXPECT_FLOAT_EQ(H::GetNormalizedTOfPointOnLineProjection2D({1, 1}, {1, 1}, {3, 2}), 0.0f);
  const Vector3 v = H::CalculateBallisticVelocity({0, 0, 0}, {10, 0, 0}, 0.0f, {0, -9.81f, 0});
  EXPECT_EQ(v, Vector3::zero);
  // One error for each of the three calls: a zero aspect, a line whose two points coincide, and a
  // launch angle of 0.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST(Helpers, BallisticVelocityAt45DegreesLandsOnTheTarget) {
  const float g = 9.81f;
  const Vector3 v = H::CalculateBallisticVelocity({0, 0, 0}, {10, 0, 0}, 45.0f, {0, -g, 0});
  EXPECT_NEAR(v.x, v.y, 1e-4f);
  // Time until the projectile is back at launch height. Here v.x = v.y = sqrt(9.81 * 10 / 2),
  // about 7.0, so the flight lasts about 1.43 seconds and covers 10 units.
  const float flight = 2.0f * v.y / g;
  EXPECT_NEAR(v.x * flight, 10.0f, 1e-3f);
}

TEST(Helpers, BallisticArcSolutions) {
  // Filled with ones so that the test can tell that both outputs are reset to zero when there is
  // no solution.
  Vector3 s0{1, 1, 1}, s1{1, 1, 1};
  EXPECT_EQ(H::SolveBallisticArc({0, 0, 0}, 1.0f, {100, 0, 0}, 9.81f, s0, s1), 0);  // out of reach
  EXPECT_EQ(s0, Vector3::zero);
  EXPECT_EQ(s1, Vector3::zero);

  EXPECT_EQ(H::SolveBallisticArc({0, 0, 0}, 20.0f, {10, 0, 0}, 9.81f, s0, s1), 2);
  EXPECT_NEAR(s0.Magnitude(), 20.0f, 1e-3f);
  EXPECT_LT(s0.y, s1.y);  // low arc first
  // Time to cover the 10 units at the horizontal speed; the height at that moment must be 0 again,
  // as the target lies level with the start.
  const float flight = 10.0f / s0.x;
  EXPECT_NEAR(s0.y * flight - 0.5f * 9.81f * flight * flight, 0.0f, 1e-3f);

  // The speed that just reaches the target (v^4 = g^2 r^2): the two angles coincide at 45 degrees.
  Vector3 t0, t1{1, 1, 1};
  // 2^4 = 16 equals 1^2 * 4^2 = 16, so the term under the root is 0 and one solution remains. The
  // second output is still overwritten with zero.
  EXPECT_EQ(H::SolveBallisticArc({0, 0, 0}, 2.0f, {4, 0, 0}, 1.0f, t0, t1), 1);
  ExpectNear(t0, Vector3{std::sqrt(2.0f), std::sqrt(2.0f), 0});
  EXPECT_EQ(t1, Vector3::zero);
}

class BoundsHelpers : public test::EngineTest {};

TEST_F(BoundsHelpers, BoundsBetweenSpaces) {
  auto* a = engine::GameObject::Create("a");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  auto* b = engine::GameObject::Create("b");
  b->transform().SetPosition({0, 0, 5});

  const Bounds local({1, 0, 0}, {1, 2, 3});  // in a's space: world centre (10, 0, -1), extents (3, 2, 1)
  // Goes through world space: the centre (10, 0, -1) less b's position (0, 0, 5) is (10, 0, -6). b
  // is not rotated, so the extents stay as they are in the world.
  const Bounds inB = H::GetBoundsInLocaleSpaceOfTransform(local, a->transform(), b->transform());
  ExpectNear(inB.center, {10, 0, -6});
  ExpectNear(inB.extents, {3, 2, 1});

  const Bounds world({10, 0, 5}, {1, 2, 3});
  // Without a second transform the bounds are taken as world bounds. The centre less a's position
  // is (0, 0, 5), and undoing the 90 degree turn gives (-5, 0, 0), with the x and z extents
  // swapped.
  const Bounds inA = H::GetBoundsInLocaleSpaceOfTransform(world, a->transform());
  ExpectNear(inA.center, {-5, 0, 0});
  ExpectNear(inA.extents, {3, 2, 1});
  const Bounds inverse = framework::InverseTransformBounds(a->transform(), world);
  ExpectNear(inverse.center, inA.center);
  ExpectNear(inverse.extents, inA.extents);

  // The scale applies to the centre as well as to the size: extents of 1 mean a size of 2, which
  // becomes (4, 6, 8).
  const Bounds scaled = H::ScaleBounds(Bounds({1, 2, 3}, {1, 1, 1}), {2, 3, 4});
  ExpectNear(scaled.center, {2, 6, 12});
  ExpectNear(scaled.size(), {4, 6, 8});
  EXPECT_FLOAT_EQ(framework::GetVolume(scaled), 4 * 6 * 8);
}

TEST(ValueExtensions, SmallValues) {
  EXPECT_EQ(framework::SimpleAbs(-0.0f), 0.0f);
  EXPECT_EQ(framework::SimpleAbs(-2.5f), 2.5f);
  EXPECT_EQ(framework::SQR(3), 9);
  EXPECT_EQ(framework::XZ({1, 2, 3}), (Vector2{1, 3}));
  EXPECT_EQ(framework::ZY({1, 2, 3}), (Vector2{3, 2}));
  EXPECT_EQ(framework::MultiplyVector3({1, 2, 3}, {2, 3, 4}), (Vector3{2, 6, 12}));
  const engine::Color c{0.5f, 0.25f, 1.0f, 0.5f};
  EXPECT_EQ(framework::SetAlpha(c, 0.1f), (engine::Color{0.5f, 0.25f, 1.0f, 0.1f}));
  EXPECT_EQ(framework::MultiplyAlpha(c, 0.5f), (engine::Color{0.5f, 0.25f, 1.0f, 0.25f}));
  // Colour channels are not clamped, so blue reaches 2.0, and alpha keeps its value.
  EXPECT_EQ(framework::MultiplyRGB(c, 2.0f), (engine::Color{1.0f, 0.5f, 2.0f, 0.5f}));
}

TEST(ValueExtensions, Utf16BytesRoundTrip) {
  const std::u16string text = u"Zü€";
  const std::vector<uint8_t> bytes = framework::GetBytes(text);
  // Each UTF-16 unit gives two bytes, the low one first: the euro sign, 0x20AC, becomes AC 20. A
  // single byte cannot form a unit, so GetString throws on it.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x5A, 0x00, 0xFC, 0x00, 0xAC, 0x20}));
  EXPECT_EQ(framework::GetString(bytes), text);
  EXPECT_THROW(framework::GetString({0x5A}), std::invalid_argument);
}

}  // namespace
