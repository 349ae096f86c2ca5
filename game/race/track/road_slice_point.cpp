#include "game/race/track/road_slice_point.h"

#include "engine/math/scalar.h"

namespace game {

using engine::Mathf::Clamp01;
using engine::Vector3;

Vector3 SlerpDirection(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  if (t <= 0.0f || a == b) return a;  // equal directions, as neighbouring slices of a flat road have
  if (t >= 1.0f) return b;
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  if (lengthA < 1e-6f || lengthB < 1e-6f) return Vector3::LerpUnclamped(a, b, t);
  const Vector3 unitA = a / lengthA;
  const Vector3 unitB = b / lengthB;
  const float length = lengthA + (lengthB - lengthA) * t;
  const float cosine = engine::Mathf::Clamp(Vector3::Dot(unitA, unitB), -1.0f, 1.0f);
  // Neighbouring slices turn by a few degrees at most: there the normalized lerp stays within
  // SlerpDirectionNlerpTolerance radians of the arc and needs no acos, sin or cos.
  if (cosine > SlerpDirectionNlerpMinCosine) return Vector3::LerpUnclamped(unitA, unitB, t).Normalized() * length;
  Vector3 axis = Vector3::Cross(unitA, unitB);
  if (axis.SqrMagnitude() < 1e-12f) {
    // Opposite directions: turn around any axis perpendicular to a.
    axis = Vector3::Cross(unitA, engine::Mathf::Abs(unitA.y) < 0.9f ? Vector3::up : Vector3::right);
  }
  const Vector3 perpendicular = Vector3::Cross(axis.Normalized(), unitA);
  const float angle = engine::Mathf::Acos(cosine) * t;
  return (unitA * engine::Mathf::Cos(angle) + perpendicular * engine::Mathf::Sin(angle)) * length;
}

float SpanFraction(float from, float to, float value) {
  const float span = to - from;
  return span == 0.0f ? 1.0f : (value - from) / span;
}

RoadSlicePoint RoadSlicePoint::Lerp(const RoadSlicePoint& a, const RoadSlicePoint& b, float t) {
  t = Clamp01(t);
  return {Vector3::LerpUnclamped(a.position, b.position, t), SlerpDirection(a.normal, b.normal, t),
          a.lateralOffset + (b.lateralOffset - a.lateralOffset) * t};
}

RoadSlicePointNative RoadSlicePoint::ToNative() const { return {position, normal, lateralOffset}; }

RoadSlicePointNative RoadSlicePointNative::Lerp(const RoadSlicePointNative& a, const RoadSlicePointNative& b,
                                                float t) {
  return {Vector3::LerpUnclamped(a.position, b.position, t), Vector3::LerpUnclamped(a.normal, b.normal, t),
          a.lateralOffset + (b.lateralOffset - a.lateralOffset) * t};
}

}  // namespace game
