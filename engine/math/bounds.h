#pragma once

#include "engine/math/vector3.h"

namespace engine {

// Axis-aligned box as centre and half-size. See FromMinMax and FromCenterSize for the other forms.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // A constructor rather than an aggregate, so Encapsulate({x, y, z}) reads as a point.
  constexpr Bounds(Vector3 center_, Vector3 extents_) : center(center_), extents(extents_) {}

  static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

  // Grows to include the point or box.
  constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  constexpr void Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
  }
  // Grows the size (not the extents) by amount on every axis.
  constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
  constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

  // Inclusive of the faces.
  constexpr bool Contains(Vector3 p) const;
  // Touching faces count as intersecting.
  constexpr bool Intersects(const Bounds& other) const;
  // The point itself when inside.
  constexpr Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
  // Squared distance from the box to the point; 0 inside.
  constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

constexpr bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

constexpr bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
         lo.z <= otherHi.z && hi.z >= otherLo.z;
}

}  // namespace engine
