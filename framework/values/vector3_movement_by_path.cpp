/*
 * Measures the segments of a polyline once, then offers two separate readings of it. Move walks a
 * stored position forward, while Lerp uses only the cached segment lengths and leaves that
 * position alone.
 */
#include "framework/values/vector3_movement_by_path.h"

#include "engine/math/scalar.h"

namespace framework {

using engine::Vector3;

void Vector3MovementByPath::SetPoints(std::vector<Vector3> newPoints) {
  points = std::move(newPoints);
  cachedDistancesBetweenPoints.clear();
  pathLength = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) {
    const float distance = Vector3::Distance(points[i - 1], points[i]);
    cachedDistancesBetweenPoints.push_back(distance);
    pathLength += distance;
  }
  // The walk starts on point 0, so the first point to head for is 1.
  nextPointIndex = 1;
  currentPositionOnPath = points.empty() ? Vector3::zero : points.front();
  distMoved = 0.0f;
  // Completion is kept for a real path (Reset clears it); a point or nothing is complete already.
  if (!HasSegments()) pathCompleted = true;
}

void Vector3MovementByPath::Reset() {
  distMoved = 0.0f;
  pathCompleted = !HasSegments();
  nextPointIndex = 1;
  currentPositionOnPath = points.empty() ? Vector3::zero : points.front();
}

Vector3 Vector3MovementByPath::Move(float speed) {
  distMoved += speed;
  if (pathCompleted || !HasSegments()) return LastPoint();
  float distance = speed;
  const int lastIndex = static_cast<int>(points.size()) - 1;
  // Spends the distance segment by segment: with points at 0, 3 and 10 on a line, Move(5) uses 3
  // to reach the second point and 2 beyond it, ending at 5.
  while (true) {
    const Vector3 nextPoint = points[static_cast<size_t>(nextPointIndex)];
    const float remaining = Vector3::Distance(currentPositionOnPath, nextPoint);
    if (distance <= remaining) {
      currentPositionOnPath += (nextPoint - currentPositionOnPath).Normalized() * distance;
      return currentPositionOnPath;
    }
    // Distance left over at the last point is dropped.
    if (nextPointIndex == lastIndex) {
      pathCompleted = true;
      return nextPoint;
    }
    currentPositionOnPath = nextPoint;
    ++nextPointIndex;
    distance -= remaining;
  }
}

Vector3 Vector3MovementByPath::Lerp(float t) const {
  float distance = engine::Mathf::Clamp01(t) * pathLength;
  // With segment lengths 3 and 7, t = 0.5 gives distance 5; the first segment takes 3, leaving 2
  // along the second.
  for (size_t i = 0; i < cachedDistancesBetweenPoints.size(); ++i) {
    if (cachedDistancesBetweenPoints[i] >= distance)
      return points[i] + (points[i + 1] - points[i]).Normalized() * distance;
    distance -= cachedDistancesBetweenPoints[i];
  }
  // Reached when there are no segments, or when rounding leaves a remainder past the last one.
  return LastPoint();
}

}  // namespace framework
