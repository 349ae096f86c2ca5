#pragma once
// A minimal spline: knots joined by straight pieces, sampled by normalized length. Enough for the
// developer tools that look at a sample's position and rotation.
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace sdk {

struct SplineSample {
  engine::Vector3 position;
  engine::Quaternion rotation;  // forward along the spline, up as close to world up as it can
};

class SplineContainer {
 public:
  std::vector<engine::Vector3>& Knots() { return knots; }
  const std::vector<engine::Vector3>& Knots() const { return knots; }
  float Length() const;
  // `t` is clamped to 0..1 of the length. No knots: the origin; one knot (or zero length): that
  // knot with the identity rotation.
  SplineSample Evaluate(float t) const;

 private:
  std::vector<engine::Vector3> knots;
};

}  // namespace sdk
