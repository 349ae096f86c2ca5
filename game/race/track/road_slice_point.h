#pragma once
// One lateral sample of a road cross-section.
#include "engine/math/scalar.h"
#include "engine/math/vector3.h"

namespace game {

struct RoadSlicePointNative;

// A direction's length and unit vector. A map works them out once per baked slice, so that
// interpolating between two slices takes no square root or division for the ends.
struct DirectionMeasure {
  engine::Vector3 unit;  // zero for a direction shorter than 1e-6
  float length = 0.0f;

  static DirectionMeasure Of(engine::Vector3 direction);
};

struct RoadSlicePoint {
  engine::Vector3 position;
  engine::Vector3 normal;
  float lateralOffset = 0.0f;

  // Position and offset linearly, the normal along the arc; t clamped to [0, 1].
  static RoadSlicePoint Lerp(const RoadSlicePoint& a, const RoadSlicePoint& b, float t);
  // The same with the normals' measures given; the same result, bit for bit.
  static RoadSlicePoint Lerp(const RoadSlicePoint& a, const DirectionMeasure& normalA, const RoadSlicePoint& b,
                             const DirectionMeasure& normalB, float t);
  RoadSlicePointNative ToNative() const;

  template <class V>
  void visit(V& v) {
    v("position", position);
    v("normal", normal);
    v("lateralOffset", lateralOffset);
  }
};

// The same sample in the fixed-size form used by the hot paths.
struct RoadSlicePointNative {
  engine::Vector3 position;
  engine::Vector3 normal;
  float lateralOffset = 0.0f;

  // Component-wise a + (b - a) * t on all seven numbers: t not clamped, the normal not renormalised.
  static RoadSlicePointNative Lerp(const RoadSlicePointNative& a, const RoadSlicePointNative& b, float t);
  RoadSlicePoint ToRoadSlicePoint() const { return {position, normal, lateralOffset}; }
};

// Spherical interpolation of directions (lengths blend linearly); t clamped, exact at both ends.
// Directions less than about 10 degrees apart take a normalized lerp, off the arc by at most
// SlerpDirectionNlerpTolerance radians (8.5e-5 at 10 degrees, 1.1e-5 at 5).
engine::Vector3 SlerpDirection(engine::Vector3 a, engine::Vector3 b, float t);
// The same with the ends' measures given; the same result, bit for bit. Inline: the map's slice
// interpolations run it ten times a slice.
engine::Vector3 SlerpDirection(engine::Vector3 a, const DirectionMeasure& measureA, engine::Vector3 b,
                               const DirectionMeasure& measureB, float t);
inline constexpr float SlerpDirectionNlerpMinCosine = 0.985f;  // cos 9.9 degrees
inline constexpr float SlerpDirectionNlerpTolerance = 1e-4f;

// The exact turn of unit directions `cosine` apart, t of the way, scaled to `length`.
engine::Vector3 SlerpUnitDirectionOnTheArc(engine::Vector3 unitA, engine::Vector3 unitB, float cosine, float length,
                                           float t);

// (value - from) / (to - from), or 1 when the span has no length.
float SpanFraction(float from, float to, float value);

inline engine::Vector3 SlerpDirection(engine::Vector3 a, const DirectionMeasure& measureA, engine::Vector3 b,
                                      const DirectionMeasure& measureB, float t) {
  t = engine::Mathf::Clamp01(t);
  if (t <= 0.0f || a == b) return a;  // equal directions, as neighbouring slices of a flat road have
  if (t >= 1.0f) return b;
  if (measureA.length < 1e-6f || measureB.length < 1e-6f) return engine::Vector3::LerpUnclamped(a, b, t);
  const float length = measureA.length + (measureB.length - measureA.length) * t;
  const float cosine = engine::Mathf::Clamp(engine::Vector3::Dot(measureA.unit, measureB.unit), -1.0f, 1.0f);
  // Neighbouring slices turn by a few degrees at most: there the normalized lerp stays within
  // SlerpDirectionNlerpTolerance radians of the arc and needs no acos, sin or cos.
  if (cosine > SlerpDirectionNlerpMinCosine)
    return engine::Vector3::LerpUnclamped(measureA.unit, measureB.unit, t).Normalized() * length;
  return SlerpUnitDirectionOnTheArc(measureA.unit, measureB.unit, cosine, length, t);
}

inline RoadSlicePoint RoadSlicePoint::Lerp(const RoadSlicePoint& a, const DirectionMeasure& normalA,
                                           const RoadSlicePoint& b, const DirectionMeasure& normalB, float t) {
  t = engine::Mathf::Clamp01(t);
  return {engine::Vector3::LerpUnclamped(a.position, b.position, t),
          SlerpDirection(a.normal, normalA, b.normal, normalB, t),
          a.lateralOffset + (b.lateralOffset - a.lateralOffset) * t};
}

}  // namespace game
