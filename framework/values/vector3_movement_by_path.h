#pragma once
// Moves a point along a polyline by distances, or reads the point at a fraction of its length.
#include <vector>

#include "engine/math/vector3.h"
#include "framework/values/lerpable_data.h"

namespace framework {

class IVector3Movement {
 public:
  virtual ~IVector3Movement() = default;
  virtual bool IsEndPointReached() const = 0;
  virtual float GetPathLength() const = 0;
  virtual engine::Vector3 Lerp(float t) const = 0;
  virtual engine::Vector3 Move(float speed) = 0;
};

class Vector3MovementByPath : public IVector3Movement, public ILerpableData<engine::Vector3> {
 public:
  Vector3MovementByPath() = default;
  explicit Vector3MovementByPath(std::vector<engine::Vector3> points) { SetPoints(std::move(points)); }

  // A path of fewer than two points has nothing to walk: it counts as complete at once and
  // stays on its only point (the origin when empty).
  void SetPoints(std::vector<engine::Vector3> points);
  void Reset();

  bool IsEndPointReached() const override { return pathCompleted; }
  float GetPathLength() const override { return pathLength; }
  // The point at fraction t (clamped) of the length; the mover is unchanged.
  engine::Vector3 Lerp(float t) const override;
  // Advances by the distance `speed` (per call, not per second). Once the end is reached every
  // call returns the last point.
  engine::Vector3 Move(float speed) override;

 private:
  bool HasSegments() const { return points.size() >= 2; }
  engine::Vector3 LastPoint() const { return points.empty() ? engine::Vector3::zero : points.back(); }

  std::vector<engine::Vector3> points;
  std::vector<float> cachedDistancesBetweenPoints;
  int nextPointIndex = 1;
  engine::Vector3 currentPositionOnPath;
  bool pathCompleted = false;
  float distMoved = 0.0f;
  float pathLength = 0.0f;
};

}  // namespace framework
