#include "game/race/track/road_slice_point.h"

#include "engine/math/scalar.h"

namespace game {

using engine::Mathf::Clamp01;
using engine::Vector3;

namespace {

// The ends are measured only past the early outs, so equal directions (the normals of a flat
// road) cost no square root even where no measure is stored.
template <class MeasureA, class MeasureB>
Vector3 SlerpDirectionWith(Vector3 a, Vector3 b, float t, MeasureA measureA, MeasureB measureB) {
  t = Clamp01(t);
  if (t <= 0.0f || a == b) return a;  // equal directions, as neighbouring slices of a flat road have
  if (t >= 1.0f) return b;
  const DirectionMeasure& ma = measureA();
  const DirectionMeasure& mb = measureB();
  if (ma.length < 1e-6f || mb.length < 1e-6f) return Vector3::LerpUnclamped(a, b, t);
  const Vector3 unitA = ma.unit;
  const Vector3 unitB = mb.unit;
  const float length = ma.length + (mb.length - ma.length) * t;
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

}  // namespace

DirectionMeasure DirectionMeasure::Of(Vector3 direction) {
  const float length = direction.Magnitude();
  return {length < 1e-6f ? Vector3::zero : direction / length, length};
}

Vector3 SlerpDirection(Vector3 a, Vector3 b, float t) {
  DirectionMeasure ma, mb;
  return SlerpDirectionWith(
      a, b, t, [&]() -> const DirectionMeasure& { return ma = DirectionMeasure::Of(a); },
      [&]() -> const DirectionMeasure& { return mb = DirectionMeasure::Of(b); });
}

Vector3 SlerpDirection(Vector3 a, const DirectionMeasure& measureA, Vector3 b, const DirectionMeasure& measureB,
                       float t) {
  return SlerpDirectionWith(
      a, b, t, [&]() -> const DirectionMeasure& { return measureA; },
      [&]() -> const DirectionMeasure& { return measureB; });
}

float SpanFraction(float from, float to, float value) {
  const float span = to - from;
  return span == 0.0f ? 1.0f : (value - from) / span;
}

namespace {

// Position and offset linearly; `slerpNormal(t)` turns the normal.
template <class SlerpNormal>
RoadSlicePoint LerpPoint(const RoadSlicePoint& a, const RoadSlicePoint& b, float t, SlerpNormal slerpNormal) {
  t = Clamp01(t);
  return {Vector3::LerpUnclamped(a.position, b.position, t), slerpNormal(t),
          a.lateralOffset + (b.lateralOffset - a.lateralOffset) * t};
}

}  // namespace

RoadSlicePoint RoadSlicePoint::Lerp(const RoadSlicePoint& a, const RoadSlicePoint& b, float t) {
  return LerpPoint(a, b, t, [&](float u) { return SlerpDirection(a.normal, b.normal, u); });
}

RoadSlicePoint RoadSlicePoint::Lerp(const RoadSlicePoint& a, const DirectionMeasure& normalA, const RoadSlicePoint& b,
                                    const DirectionMeasure& normalB, float t) {
  return LerpPoint(a, b, t, [&](float u) { return SlerpDirection(a.normal, normalA, b.normal, normalB, u); });
}

RoadSlicePointNative RoadSlicePoint::ToNative() const { return {position, normal, lateralOffset}; }

RoadSlicePointNative RoadSlicePointNative::Lerp(const RoadSlicePointNative& a, const RoadSlicePointNative& b,
                                                float t) {
  return {Vector3::LerpUnclamped(a.position, b.position, t), Vector3::LerpUnclamped(a.normal, b.normal, t),
          a.lateralOffset + (b.lateralOffset - a.lateralOffset) * t};
}

}  // namespace game
