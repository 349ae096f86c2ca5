/*
 * Stores three floats and builds arithmetic, products, angles, interpolation and damping on them.
 * The static functions take their inputs by value and return a result; SmoothDamp also updates the
 * velocity it gets by reference, so the caller must keep that between steps. Inputs too short to
 * have a usable direction give zero in Normalized, Angle and Project instead of a division by
 * almost nothing.
 */
#pragma once

#include <stdexcept>

#include "engine/math/scalar.h"

namespace engine {

// 3D vector in the engine's left-handed, y-up space: x right, y up, z forward.
// Plain aggregate: Vector3{x, y, z}.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Only declared here, because a constexpr member needs its type to be complete; the definitions
  // below the struct supply the values and make them constexpr.
  static const Vector3 zero, one, up, down, left, right, forward, back;

  // Components by index 0..2; any other index throws std::out_of_range.
  constexpr float& operator[](int i);
  constexpr float operator[](int i) const;

  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  // Unit length, or zero when not longer than 1e-5.
  Vector3 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The usual formula; in this left-handed space Cross(right, up) == forward.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b);
  static float Distance(Vector3 a, Vector3 b);
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector3 from, Vector3 to);
  // Angle signed by the turn around axis: from forward to right around up is +90.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(Vector3 a, Vector3 b);
  static constexpr Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // Vector form of Mathf::SmoothDamp; maxSpeed caps the length of the step, not each axis.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
  }
};

// Exact comparison without a tolerance: -0.0f equals 0.0f, and a vector with a NaN component does
// not equal itself.
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr float& Vector3::operator[](int i) {
  switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Vector3 index");
  }
}
constexpr float Vector3::operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

inline Vector3 Vector3::Normalized() const {
  const float m = Magnitude();
  // A NaN length fails the comparison and gives zero as well. Example: (3, 4, 0) has length 5 and
  // becomes (0.6, 0.8, 0).
  return m > 1e-5f ? *this / m : zero;
}
constexpr Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
// t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15.
constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 to = target - current;
  const float sqr = to.SqrMagnitude();
  // The sign is tested before squaring loses it: a delta of -3 moves 3 away from the target. The
  // zero test keeps the division below from dividing by zero. With 10 to go, a delta of 12 lands
  // on the target (100 <= 144) and 3 covers 0.3 of the way.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to * (maxDistanceDelta / Mathf::Sqrt(sqr));
}
inline float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of nearly parallel vectors just past 1, where the arc cosine is
  // NaN, hence the clamp. (1, 0, 0) and (1, 1, 0) give 1 / 1.414, so 45 degrees.
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // The axis only picks the sign, so its length does not matter; the angle is not measured in the
  // plane across the axis.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}
inline Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqr = onNormal.SqrMagnitude();
  if (sqr < 1e-30f) return zero;
  // Dividing by the squared length lets onNormal be other than unit length: (3, 4, 0) onto (2, 0,
  // 0) is 6 / 4 = 1.5 times it, so (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}
inline Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
constexpr Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
  // normal must be unit length, as nothing divides by it: (1, -1, 0) off (0, 1, 0) gives (1, 1,
  // 0), but off (0, 2, 0) it gives (1, 7, 0).
  return direction - normal * (2.0f * Dot(normal, direction));
}
constexpr Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
constexpr Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}
inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  // An infinite maxLength makes the comparison false, so the SmoothDamp overload without a speed
  // limit gets its change uncut.
  return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}
// Steps a critically damped spring, with decay approximating exp(-x). A clamped change makes the
// spring aim at current - change, a point nearer than the target. From 0 to 10 at rest with
// smoothTime 1 and deltaTime 0.5, x is 1, decay 1 / 2.715 = 0.368, and the output about 2.63 with
// velocity about 7.37.
inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  // temp has to be computed from the old velocity before this line replaces it.
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = (current - change) + (change + temp) * decay;
  // Never overshoot: land on the target and stop.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = zero;
  }
  return output;
}

}  // namespace engine
