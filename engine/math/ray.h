#pragma once

#include "engine/math/vector3.h"

namespace engine {

// Half-line from origin; the direction is kept unit length (zero if given a zero vector).
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;

  Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Plane of points p with Dot(normal, p) + distance == 0; the normal side is positive.
struct Plane {
  Vector3 normal = Vector3::up;
  float distance = 0.0f;

  Plane() = default;
  Plane(Vector3 normal_, float distance_) : normal(normal_.Normalized()), distance(distance_) {}
  // Plane through point facing along normal.
  Plane(Vector3 normal_, Vector3 point) : normal(normal_.Normalized()), distance(-Vector3::Dot(normal, point)) {}

  constexpr float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  constexpr bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  constexpr Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  // Distance along the ray to the plane. False when parallel or the plane is behind the origin;
  // enter is then 0 when parallel, else the (negative) distance behind.
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    if (Mathf::Abs(along) < 1e-7f) {
      enter = 0.0f;
      return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
  }
};

}  // namespace engine
