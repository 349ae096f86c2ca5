#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// 4x4 float matrix, column-major (m[col * 4 + row]) so it uploads to GL as is.
// Transforms column vectors: a * b applies b first. Indices passed to the accessors are 0..3.
struct Matrix4x4 {
  float m[16] = {};

  static const Matrix4x4 identity, zero;

  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

  constexpr Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
  constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
  constexpr void SetColumn(int col, Vector4 v);
  constexpr void SetRow(int row, Vector4 v);
  // Translation part.
  constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Full projective transform of a point (divides by w; w == 0 gives infinities).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform of a point; ignores the bottom row.
  constexpr Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Rotates and scales a direction; ignores translation.
  constexpr Vector3 MultiplyVector(Vector3 v) const;

  // A singular matrix has no inverse and gives zero.
  Matrix4x4 Inverse() const;
  constexpr Matrix4x4 Transpose() const;
  float Determinant() const;

  // Translate * Rotate * Scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static constexpr Matrix4x4 Translate(Vector3 v);
  static constexpr Matrix4x4 Rotate(Quaternion q);
  static constexpr Matrix4x4 Scale(Vector3 v);

  // Camera matrices. Views are left-handed like the world: the camera looks along its +z with +y
  // up. The projections map that view space to GL clip space (x right, y up, near plane at
  // depth -1, far plane at +1), so a view matrix needs no z flip.
  // Vertical field of view in degrees; aspect is width / height.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // World-to-view matrix of a camera at eye looking at target (the inverse of the camera's TRS).
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up);
};

constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    if (a.m[i] != b.m[i]) return false;
  }
  return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      r.m[col * 4 + row] = a.m[row] * b.m[col * 4] + a.m[4 + row] * b.m[col * 4 + 1] +
                           a.m[8 + row] * b.m[col * 4 + 2] + a.m[12 + row] * b.m[col * 4 + 3];
    }
  }
  return r;
}

constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
          a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
          a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
          a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

// Largest difference between elements at most tolerance.
inline bool ApproximatelyEqual(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (Mathf::Abs(a.m[i] - b.m[i]) > tolerance) return false;
  }
  return true;
}

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

constexpr void Matrix4x4::SetColumn(int col, Vector4 v) {
  m[col * 4] = v.x;
  m[col * 4 + 1] = v.y;
  m[col * 4 + 2] = v.z;
  m[col * 4 + 3] = v.w;
}
constexpr void Matrix4x4::SetRow(int row, Vector4 v) {
  m[row] = v.x;
  m[4 + row] = v.y;
  m[8 + row] = v.z;
  m[12 + row] = v.w;
}

inline Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
  return Vector3{r.x, r.y, r.z} / r.w;
}
constexpr Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
constexpr Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
          m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

constexpr Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) r.m[row * 4 + col] = m[col * 4 + row];
  }
  return r;
}

constexpr Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 r = identity;
  r.m[12] = v.x;
  r.m[13] = v.y;
  r.m[14] = v.z;
  return r;
}

constexpr Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {{1.0f - (yy + zz), xy + wz, xz - wy, 0.0f,
           xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f,
           xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f,
           0.0f, 0.0f, 0.0f, 1.0f}};
}

constexpr Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  return {{v.x, 0, 0, 0, 0, v.y, 0, 0, 0, 0, v.z, 0, 0, 0, 0, 1}};
}

inline Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r = Rotate(rotation);
  for (int i = 0; i < 3; ++i) {
    r.m[i] *= scale.x;
    r.m[4 + i] *= scale.y;
    r.m[8 + i] *= scale.z;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

constexpr Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = identity;
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = 2.0f / (zFar - zNear);
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(zFar + zNear) / (zFar - zNear);
  return r;
}

}  // namespace engine
