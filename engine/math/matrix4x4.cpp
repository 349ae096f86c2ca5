/*
 * Holds the longer 4x4 matrix routines: determinant, general inverse, and the projection and view
 * matrices. Determinant and Inverse both start from the same twelve 2x2 minors, so the inverse
 * gets its determinant at little extra cost. LookAt avoids the general inverse, since a rotation
 * and a translation can be undone directly.
 */
#include "engine/math/matrix4x4.h"

namespace engine {

namespace {

// 2x2 minors of the top two rows (s) and the bottom two rows (c), shared by the determinant
// and the inverse.
struct Minors {
  // The index stands for a column pair, in the order 01, 02, 03, 12, 13, 23, for both s and c.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;

  explicit Minors(const Matrix4x4& a)
      : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
        s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
        s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
        s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
        s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
        s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
        c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
        c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
        c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
        c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
        c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
        c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}

  // Each top minor is multiplied by the bottom minor of the two remaining columns, so s0 (columns
  // 0 and 1) meets c5 (columns 2 and 3).
  float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

float Matrix4x4::Determinant() const { return Minors(*this).Determinant(); }

Matrix4x4 Matrix4x4::Inverse() const {
  const Matrix4x4& a = *this;
  const Minors n(a);
  const float det = n.Determinant();
  // A singular matrix has no inverse, so callers get the zero matrix instead of a division by
  // zero.
  if (det == 0.0f) return zero;
  const float k = 1.0f / det;
  Matrix4x4 b;
  // Each entry is a signed cofactor with rows and columns swapped, divided by the determinant. The
  // first two columns of b use the c minors and the last two the s minors.
  b(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
  b(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
  b(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
  b(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
  b(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
  b(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
  b(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
  b(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
  b(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
  b(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
  b(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
  b(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
  b(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
  b(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
  b(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
  b(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
  return b;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // The view looks along +z, so clip w is +z and depth grows with distance.
  const float f = 1.0f / Mathf::Tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  // The angle is vertical: 90 degrees gives f = 1, and an aspect of 2 then halves the x scale.
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // After the divide by w, depth runs from -1 at zNear to 1 at zFar. With 1 and 3 the terms are 2
  // and -3, so z = 3 gives (6 - 3) / 3 = 1. The two distances must differ.
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  // Inverse of a rigid transform: transposed rotation, then the eye moved to the origin.
  Matrix4x4 r = Rotate(Quaternion::Inverse(Quaternion::LookRotation(target - eye, up)));
  // The eye is rotated first because the translation applies after the rotation.
  const Vector3 t = -r.MultiplyVector(eye);
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

}  // namespace engine
