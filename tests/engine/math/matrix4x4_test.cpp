/*
 * Checks Matrix4x4 for transforms, storage layout, inverses and camera projections. Points are
 * columns multiplied from the right, so in a product the rightmost matrix acts first. Cameras look
 * along +Z, and projections map depth to -1..1 as GL expects. Expected values come from vector and
 * quaternion arithmetic or from simple numbers, so the matrix code is not tested only against
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/math/matrix4x4.h"

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  if (ApproximatelyEqual(a, b, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

TEST(Matrix4x4, TRSScalesThenRotatesThenMoves) {
  const Vector3 position{1.0f, 2.0f, 3.0f};
  const Quaternion rotation = Quaternion::Euler(10.0f, 70.0f, -30.0f);
  const Vector3 scale{2.0f, 0.5f, 3.0f};
  const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  const Vector3 p{0.3f, -1.0f, 2.0f};
  // The scale differs per axis, so rotating before scaling would give another point and fail here.
  const Vector3 want = position + rotation * Vector3::Scale(scale, p);
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), want));
  EXPECT_TRUE(Near(m.MultiplyPoint(p), want));
  // MultiplyVector leaves out the position, as a direction has none.
  EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
  EXPECT_TRUE(ApproximatelyEqual(
      m, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale)));
  EXPECT_EQ(m.GetPosition(), position);
}

TEST(Matrix4x4, LayoutIsColumnMajor) {
  const Matrix4x4 t = Matrix4x4::Translate({4.0f, 5.0f, 6.0f});
  // An element sits at row + 4 * column, so row 0 of column 3 is 0 + 4 * 3 = 12. The call operator
  // takes the row first.
  EXPECT_EQ(t.m[12], 4.0f);
  EXPECT_EQ(t(1, 3), 5.0f);
  EXPECT_EQ(t.GetColumn(3), (Vector4{4.0f, 5.0f, 6.0f, 1.0f}));
  EXPECT_EQ(t.GetRow(2), (Vector4{0.0f, 0.0f, 1.0f, 6.0f}));
  EXPECT_EQ(t.Transpose().GetRow(3), t.GetColumn(3));
  Matrix4x4 s = Matrix4x4::identity;
  s.SetRow(0, {1.0f, 2.0f, 3.0f, 4.0f});
  EXPECT_EQ(s.GetColumn(3).x, 4.0f);
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
  const Matrix4x4 cases[] = {
      Matrix4x4::TRS({1.0f, -2.0f, 3.0f}, Quaternion::Euler(30.0f, 40.0f, 50.0f), {2.0f, 3.0f, 0.5f}),
      Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f),
      Matrix4x4::Ortho(-4.0f, 4.0f, -3.0f, 3.0f, 0.1f, 50.0f),
  };
  for (const Matrix4x4& m : cases) {
    EXPECT_TRUE(ApproximatelyEqual(m * m.Inverse(), Matrix4x4::identity, 1e-4f));
    EXPECT_TRUE(ApproximatelyEqual(m.Inverse() * m, Matrix4x4::identity, 1e-4f));
  }
  // The product of the scales, 2 * 3 * 0.5; rotation and position do not change it.
  EXPECT_NEAR(cases[0].Determinant(), 3.0f, 1e-4f);
  // A scale of 0 on one axis cannot be undone. The result is then the zero matrix, which callers
  // can test for, instead of infinities.
  EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).Inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, PerspectiveLooksAlongPlusZIntoGLClipSpace) {
  const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
  // MultiplyPoint divides by w, so the near plane at 1 lands on -1 and the far plane at 100 on 1.
  EXPECT_TRUE(Near(p.MultiplyPoint({0.0f, 0.0f, 1.0f}), {0.0f, 0.0f, -1.0f}));
  EXPECT_TRUE(Near(p.MultiplyPoint({0.0f, 0.0f, 100.0f}), {0.0f, 0.0f, 1.0f}));
  // 90 degrees vertically: the top edge at distance d is at height d; the aspect widens x.
  EXPECT_TRUE(Near(p.MultiplyPoint({20.0f, 10.0f, 10.0f}), {1.0f, 1.0f, p.MultiplyPoint({0.0f, 0.0f, 10.0f}).z}));
  // Behind the camera gives clip w < 0, so it is culled.
  EXPECT_LT((p * Vector4{0.0f, 0.0f, -5.0f, 1.0f}).w, 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheUnitCube) {
  const Matrix4x4 o = Matrix4x4::Ortho(0.0f, 800.0f, 0.0f, 600.0f, -1.0f, 1.0f);
  // Depth keeps its direction: z = -1 maps to -1 and z = 1 to 1, without a flip.
  EXPECT_TRUE(Near(o.MultiplyPoint({0.0f, 0.0f, -1.0f}), {-1.0f, -1.0f, -1.0f}));
  EXPECT_TRUE(Near(o.MultiplyPoint({800.0f, 600.0f, 1.0f}), {1.0f, 1.0f, 1.0f}));
}

TEST(Matrix4x4, LookAtPutsTheTargetAheadOfTheCamera) {
  const Vector3 eye{5.0f, 3.0f, -2.0f};
  const Vector3 target{-1.0f, 0.0f, 4.0f};
  const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
  EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye), Vector3::zero));
  // The offset is (-6, -3, 6), so the target lands on the +Z axis at distance sqrt(36 + 9 + 36) =
  // 9.
  EXPECT_TRUE(Near(view.MultiplyPoint3x4(target), {0.0f, 0.0f, Vector3::Distance(eye, target)}));
  const Matrix4x4 camera = Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::one);
  // A view matrix is the inverse of the camera's own transform, so LookAt and LookRotation have to
  // agree on the default up direction.
  EXPECT_TRUE(ApproximatelyEqual(view, camera.Inverse(), 1e-4f));
}

}  // namespace
}  // namespace engine
