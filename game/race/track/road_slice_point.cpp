#include "game/race/track/road_slice_point.h"

#include "engine/math/scalar.h"

namespace game {

using engine::Mathf::Clamp01;
using engine::Vector3;

Vector3 SlerpUnitDirectionOnTheArc(Vector3 unitA, Vector3 unitB, float cosine, float length, float t) {
  Vector3 axis = Vector3::Cross(unitA, unitB);
  if (axis.SqrMagnitude() < 1e-12f) {
    // Opposite directions: turn around any axis perpendicular to a.
    axis = Vector3::Cross(unitA, engine::Mathf::Abs(unitA.y) < 0.9f ? Vector3::up : Vector3::right);
  }
  const Vector3 perpendicular = Vector3::Cross(axis.Normalized(), unitA);
  const float angle = engine::Mathf::Acos(cosine) * t;
  return (unitA * engine::Mathf::Cos(angle) + perpendicular * engine::Mathf::Sin(angle)) * length;
}

DirectionMeasure DirectionMeasure::Of(Vector3 direction) {
  const float length = direction.Magnitude();
  return {length < 1e-6f ? Vector3::zero : direction / length, length};
}

Vector3 SlerpDirection(Vector3 a, Vector3 b, float t) {
  // The ends are measured only past the early outs, so equal directions (the normals of a flat
  // road) cost no square root.
  t = Clamp01(t);
  if (t <= 0.0f || a == b) return a;
  if (t >= 1.0f) return b;
  return SlerpDirection(a, DirectionMeasure::Of(a), b, DirectionMeasure::Of(b), t);
}

float SpanFraction(float from, float to, float value) {
  const float span = to - from;
  return span == 0.0f ? 1.0f : (value - from) / span;
}

RoadSlicePoint RoadSlicePoint::Lerp(const RoadSlicePoint& a, const RoadSlicePoint& b, float t) {
  // Equal normals (a flat road) are never measured.
  if (a.normal == b.normal) return Lerp(a, DirectionMeasure{}, b, DirectionMeasure{}, t);
  return Lerp(a, DirectionMeasure::Of(a.normal), b, DirectionMeasure::Of(b.normal), t);
}

RoadSlicePointNative RoadSlicePoint::ToNative() const { return {position, normal, lateralOffset}; }

RoadSlicePointNative RoadSlicePointNative::Lerp(const RoadSlicePointNative& a, const RoadSlicePointNative& b,
                                                float t) {
  return {Vector3::LerpUnclamped(a.position, b.position, t), Vector3::LerpUnclamped(a.normal, b.normal, t),
          a.lateralOffset + (b.lateralOffset - a.lateralOffset) * t};
}

}  // namespace game
