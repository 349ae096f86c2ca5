/*
 * Measures a chain of straight pieces and finds the point a given share of the way along it.
 * Evaluate takes the total from Length, then walks the pieces, using up the distance until it
 * falls inside one; nothing is cached, so each call walks the knots afresh.
 */
#include "sdk/spline/spline_container.h"

#include "engine/math/scalar.h"

namespace sdk {

float SplineContainer::Length() const {
  float length = 0.0f;
  for (size_t i = 1; i < knots.size(); ++i) length += engine::Vector3::Distance(knots[i - 1], knots[i]);
  return length;
}

SplineSample SplineContainer::Evaluate(float t) const {
  if (knots.empty()) return {engine::Vector3::zero, engine::Quaternion::identity};
  const float length = Length();
  if (knots.size() == 1 || length <= 0.0f) return {knots.front(), engine::Quaternion::identity};
  float remaining = engine::Mathf::Clamp01(t) * length;
  for (size_t i = 1; i < knots.size(); ++i) {
    const float piece = engine::Vector3::Distance(knots[i - 1], knots[i]);
    if (piece <= 0.0f) continue;
    // Knots at 0, 2 and 6 on a line with t = 0.5 give 3 to travel: the first piece uses 2, and 1
    // of the next 4 is a Lerp at 0.25, point 3. The last piece also takes any excess left by
    // rounding.
    if (remaining <= piece || i + 1 == knots.size()) {
      const engine::Vector3 direction = knots[i] - knots[i - 1];
      return {engine::Vector3::Lerp(knots[i - 1], knots[i], remaining / piece), engine::Quaternion::LookRotation(direction)};
    }
    remaining -= piece;
  }
  return {knots.back(), engine::Quaternion::identity};
}

}  // namespace sdk
