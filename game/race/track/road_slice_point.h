#pragma once
// One lateral sample of a road cross-section.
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
// The same with the ends' measures given; the same result, bit for bit.
engine::Vector3 SlerpDirection(engine::Vector3 a, const DirectionMeasure& measureA, engine::Vector3 b,
                               const DirectionMeasure& measureB, float t);
inline constexpr float SlerpDirectionNlerpMinCosine = 0.985f;  // cos 9.9 degrees
inline constexpr float SlerpDirectionNlerpTolerance = 1e-4f;

// (value - from) / (to - from), or 1 when the span has no length.
float SpanFraction(float from, float to, float value);

}  // namespace game
