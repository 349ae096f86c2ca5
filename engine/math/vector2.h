/*
 * Arithmetic, length, angle and interpolation helpers for pairs of floats, all defined in the
 * header. The compound operators and Normalize change the vector in place, while the rest take and
 * return values. Length work builds up from SqrMagnitude through Magnitude to Normalized, and the
 * static helpers reuse these along with the scalar functions in Mathf.
 */
#pragma once

#include "engine/math/scalar.h"

namespace engine {

// 2D vector for screen, UI and ground-plane maths. Plain aggregate: Vector2{x, y}.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Defined below the struct, since Vector2 is still incomplete here and cannot be initialised
  // yet.
  static const Vector2 zero, one, up, down, left, right;

  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  // Needs no root, so length limits are tested against their squares, as in MoveTowards and
  // ClampMagnitude.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  // Unit length, or zero when not longer than 1e-5.
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to);
  // Positive when to is counter-clockwise from from.
  static float SignedAngle(Vector2 from, Vector2 to);
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // Rotated a quarter turn counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

// Exact comparison: rounding differences count as unequal, and a NaN component never equals
// anything.
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

inline Vector2 Vector2::Normalized() const {
  const float m = Magnitude();
  // The threshold also keeps a zero length out of the division. {3, 4} has m = 5 and gives {0.6,
  // 0.8}.
  return m > 1e-5f ? *this / m : zero;
}
inline float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
inline constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 to = target - current;
  const float sqr = to.SqrMagnitude();
  // The zero test protects the division below. Squaring loses the sign, so a negative step is
  // ruled out first and moves away from target instead. From {0, 0} to {3, 4} by 2, 25 > 4, so the
  // step is scaled by 2 / 5 to {1.2, 1.6}.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + to * (maxDistanceDelta / Mathf::Sqrt(sqr));
}
inline float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where Acos would return NaN.
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
inline float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The 2D cross product supplies the sign: {1, 0} to {0, -1} gives -1, so -90. Opposite vectors
  // with a zero cross product give +180, as Sign(0) is 1.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}
inline Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  // {6, 8} limited to 5 has 100 > 25 and becomes {3, 4}; a vector within the limit is returned
  // unchanged.
  return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
}

}  // namespace engine
