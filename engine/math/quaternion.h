#pragma once

#include "engine/math/vector.h"

namespace engine {

// Unit quaternion rotation. Angles are degrees. a * b applies b first, then a.
// Quaternion{} is the identity; Quaternion{x, y, z, w} sets components directly.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static const Quaternion identity;

  // Rotation by degrees around axis; positive turns forward towards right around up.
  // A zero axis gives identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Roll z first, then pitch x, then yaw y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation taking forward to the given direction with its up as close to up as possible.
  // A zero forward gives identity; a forward parallel to up takes the shortest turn from +z.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
  // Rotation whose local x, y, z axes are the given orthonormal right, up, forward.
  static Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);
  // Shortest rotation taking direction from to direction to (identity if either is zero).
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Turns from towards to by at most maxDegrees (a negative value turns away).
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalized linear blend along the shorter arc; cheaper than Slerp, t clamped.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Inverse of a unit rotation (its conjugate).
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees of the turn between two rotations, 0..180.
  static float Angle(Quaternion a, Quaternion b);

  // Euler angles in degrees, each in 0..360, such that Euler(EulerAngles()) is this rotation.
  Vector3 EulerAngles() const;
  // Degrees and unit axis of this rotation (axis right for identity).
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // Unit length; a zero quaternion gives identity.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
};

constexpr bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

// Applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 axis{q.x, q.y, q.z};
  const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(axis, t);
}

// Same rotation within tolerance (q and -q are the same rotation).
inline bool ApproximatelyEqual(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
  return Mathf::Abs(Quaternion::Dot(a, b)) >= 1.0f - tolerance;
}

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

inline Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  if (n == Vector3::zero) return identity;
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = Mathf::Sin(half);
  return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

inline Quaternion Quaternion::Euler(float x, float y, float z) {
  const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  const float sx = Mathf::Sin(hx), cx = Mathf::Cos(hx);
  const float sy = Mathf::Sin(hy), cy = Mathf::Cos(hy);
  const float sz = Mathf::Sin(hz), cz = Mathf::Cos(hz);
  // Expanded qy * qx * qz.
  return {cy * sx * cz + sy * cx * sz,
          sy * cx * cz - cy * sx * sz,
          cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

inline Quaternion Quaternion::FromAxes(Vector3 r, Vector3 u, Vector3 f) {
  // Rotation matrix columns are r, u, f; pick the largest diagonal term for a stable root.
  const float trace = r.x + u.y + f.z;
  if (trace > 0.0f) {
    const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  }
  if (r.x > u.y && r.x > f.z) {
    const float s = Mathf::Sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  }
  if (u.y > f.z) {
    const float s = Mathf::Sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  }
  const float s = Mathf::Sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
  return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::zero) return identity;
  const Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r == Vector3::zero) return FromToRotation(Vector3::forward, f);
  return FromAxes(r, Vector3::Cross(f, r), f);
}

inline Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::zero || b == Vector3::zero) return identity;
  const float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity;
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn around any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

inline float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

inline Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Reaching the target returns it exactly, so callers can compare with == to stop.
  if (angle == 0.0f || angle <= maxDegrees) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

inline Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the shorter arc
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1.0f - t, wb = t;
  if (d < 0.9995f) {  // nearly equal rotations fall back to a normalized lerp
    const float theta = Mathf::Acos(d);
    const float s = Mathf::Sin(theta);
    wa = Mathf::Sin(wa * theta) / s;
    wb = Mathf::Sin(wb * theta) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

inline Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  const float wb = Dot(a, b) < 0.0f ? -t : t;
  const float wa = 1.0f - t;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

inline Quaternion Quaternion::Normalized() const {
  const float m = Mathf::Sqrt(Dot(*this, *this));
  if (m < 1e-20f) return identity;
  return {x / m, y / m, z / m, w / m};
}

namespace detail {
inline float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d >= 360.0f ? d - 360.0f : d;
}
}  // namespace detail

inline Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  // In the matrix of qy * qx * qz: m12 = -sin(pitch); m02, m22 give yaw and m10, m11 roll, each
  // scaled by cos(pitch).
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float cosPitch = Mathf::Sqrt(m10 * m10 + m11 * m11);
  const float pitch = Mathf::Atan2(-m12, cosPitch);
  float yaw, roll;
  if (cosPitch > 1e-3f) {
    yaw = Mathf::Atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    roll = Mathf::Atan2(m10, m11);
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis: put it all in yaw.
    yaw = Mathf::Atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    roll = 0.0f;
  }
  return {detail::WrapDegrees(pitch * Mathf::Rad2Deg), detail::WrapDegrees(yaw * Mathf::Rad2Deg),
          detail::WrapDegrees(roll * Mathf::Rad2Deg)};
}

inline void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalized();
  if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
  degrees = 2.0f * Mathf::Acos(Mathf::Min(q.w, 1.0f)) * Mathf::Rad2Deg;
  axis = Vector3{q.x, q.y, q.z}.Normalized();
  if (axis == Vector3::zero) axis = Vector3::right;
}

}  // namespace engine
