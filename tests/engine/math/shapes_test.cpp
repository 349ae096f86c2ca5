/*
 * Checks boxes, rectangles, planes and rays with small round numbers that can be worked out by
 * hand. Edge rules matter most here: a Bounds includes its faces, while a Rect leaves out its far
 * edges. Ray and Plane normalise the directions they are given, which makes hit values true
 * distances.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"

namespace engine {
namespace {

TEST(Bounds, EncapsulateGrowsToCoverPointsAndBoxes) {
  Bounds b{Vector3::zero, Vector3::zero};
  b.Encapsulate({2.0f, -1.0f, 0.0f});
  b.Encapsulate({-1.0f, 3.0f, 4.0f});
  EXPECT_EQ(b.min(), (Vector3{-1.0f, -1.0f, 0.0f}));
  EXPECT_EQ(b.max(), (Vector3{2.0f, 3.0f, 4.0f}));
  b.Encapsulate(Vector3::one);  // already inside: no change
  EXPECT_EQ(b.max(), (Vector3{2.0f, 3.0f, 4.0f}));

  // This box spans x from 9 to 11, so the maximum grows to 11 while the minimum stays at -1.
  b.Encapsulate(Bounds::FromCenterSize({10.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(b.max().x, 11.0f);
  EXPECT_EQ(b.min().x, -1.0f);
  EXPECT_EQ(b.size(), b.max() - b.min());
}

TEST(Bounds, ContainsIntersectsAndDistance) {
  const Bounds b = Bounds::FromMinMax({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  EXPECT_TRUE(b.Contains({2.0f, 1.0f, 0.0f}));  // faces are inside
  EXPECT_FALSE(b.Contains({2.1f, 1.0f, 1.0f}));
  EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({2.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f})));
  EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({2.5f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f})));
  EXPECT_EQ(b.ClosestPoint({5.0f, 1.0f, -3.0f}), (Vector3{2.0f, 1.0f, 0.0f}));
  EXPECT_EQ(b.ClosestPoint({1.0f, 1.0f, 1.0f}), (Vector3{1.0f, 1.0f, 1.0f}));
  // The nearest point is (2, 1, 0), so the offsets are 3 and 4, and 9 + 16 = 25.
  EXPECT_FLOAT_EQ(b.SqrDistance({5.0f, 1.0f, -4.0f}), 25.0f);
  EXPECT_FLOAT_EQ(b.SqrDistance({1.0f, 1.0f, 1.0f}), 0.0f);
}

TEST(Bounds, ExpandAndResize) {
  Bounds b = Bounds::FromCenterSize(Vector3::one, {2.0f, 2.0f, 2.0f});
  // The amount is added to the full size, 1 on each side, so 2 becomes 4.
  b.Expand(2.0f);
  EXPECT_EQ(b.size(), (Vector3{4.0f, 4.0f, 4.0f}));
  EXPECT_EQ(b.center, Vector3::one);
  b.SetSize({1.0f, 2.0f, 3.0f});
  EXPECT_EQ(b.extents, (Vector3{0.5f, 1.0f, 1.5f}));
}

TEST(Rect, ContainsIsHalfOpenAndTouchingRectsDoNotOverlap) {
  const Rect r = Rect::MinMaxRect(0.0f, 0.0f, 10.0f, 5.0f);
  EXPECT_EQ(r.width, 10.0f);
  EXPECT_EQ(r.center(), (Vector2{5.0f, 2.5f}));
  EXPECT_TRUE(r.Contains({0.0f, 0.0f}));
  // Leaving out the far edges means a point on the border of two adjoining rectangles belongs to
  // one of them.
  EXPECT_FALSE(r.Contains({10.0f, 2.0f}));
  EXPECT_FALSE(r.Contains({5.0f, 5.0f}));
  EXPECT_TRUE(r.Overlaps({9.0f, 4.0f, 5.0f, 5.0f}));
  EXPECT_FALSE(r.Overlaps({10.0f, 0.0f, 5.0f, 5.0f}));
}

TEST(Plane, RaycastHitsInFrontOnly) {
  // The normal has length 3 and the plane passes through y = 1. Once normalised, a point at y = 3
  // is 2 away, not 6.
  const Plane ground(Vector3::up * 3.0f, Vector3{0.0f, 1.0f, 0.0f});
  EXPECT_EQ(ground.normal, Vector3::up);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({4.0f, 3.0f, 0.0f}), 2.0f);
  EXPECT_TRUE(ground.GetSide({0.0f, 2.0f, 0.0f}));
  EXPECT_EQ(ground.ClosestPointOnPlane({4.0f, 3.0f, 5.0f}), (Vector3{4.0f, 1.0f, 5.0f}));

  float enter = -1.0f;
  const Ray down({0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f});
  EXPECT_EQ(down.direction, Vector3::down);
  ASSERT_TRUE(ground.Raycast(down, enter));
  EXPECT_FLOAT_EQ(enter, 4.0f);
  EXPECT_EQ(down.GetPoint(enter), (Vector3{0.0f, 1.0f, 0.0f}));

  EXPECT_FALSE(ground.Raycast(Ray({0.0f, 5.0f, 0.0f}, Vector3::up), enter));
  EXPECT_FALSE(ground.Raycast(Ray({0.0f, 5.0f, 0.0f}, Vector3::right), enter));
  // The last miss, by the parallel ray, leaves 0 here instead of the 4 from the earlier hit.
  EXPECT_EQ(enter, 0.0f);
}

}  // namespace
}  // namespace engine
