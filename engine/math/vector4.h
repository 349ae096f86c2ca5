/*
 * Stores four floats with the same component-wise arithmetic, length and interpolation as a plain
 * 4D vector. w is treated like the other three: it counts in Dot, SqrMagnitude and Normalized, and
 * nothing here divides x, y and z by it. Normalize and Lerp are thin wrappers around Normalized
 * and LerpUnclamped.
 */
#pragma once

#include "engine/math/scalar.h"

namespace engine {

// Homogeneous coordinates and matrix rows/columns. Plain aggregate: Vector4{x, y, z, w}.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Defined after the struct, once the type is complete and its constants can be constexpr.
  static const Vector4 zero, one;

  constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  // Unit length, or zero when not longer than 1e-5.
  Vector4 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
};

// Exact comparison without a tolerance; a NaN component makes a vector differ from itself.
constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

inline Vector4 Vector4::Normalized() const {
  const float m = Magnitude();
  // w is part of the length: (1, 2, 2, 4) has length 5 and becomes (0.2, 0.4, 0.4, 0.8). A NaN
  // length fails the comparison and gives zero.
  return m > 1e-5f ? *this / m : zero;
}
// t is not limited here: 2 goes as far past b again as b is from a.
constexpr Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }

}  // namespace engine
