#pragma once

// All vector types, with the explicit conversions between them.
#include <concepts>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

// Drops z.
constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
constexpr Vector3 ToVector3(Vector2 v, float z = 0.0f) { return {v.x, v.y, z}; }
// Drops w.
constexpr Vector3 ToVector3(Vector4 v) { return {v.x, v.y, v.z}; }
constexpr Vector4 ToVector4(Vector3 v, float w = 0.0f) { return {v.x, v.y, v.z, w}; }

// Within tolerance of each other in distance; == is exact, this is for tolerant comparisons and tests.
template <class V>
  requires std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Vector4>
bool ApproximatelyEqual(V a, V b, float tolerance = 1e-5f) {
  return (a - b).SqrMagnitude() <= tolerance * tolerance;
}

}  // namespace engine
