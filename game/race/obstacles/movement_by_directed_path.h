#pragma once
// Walks a polyline of directed points by a distance per call. Zero-length segments are dropped
// when the points are set, and a path with fewer than two distinct points is complete at once
// (its one point, if any, is where the mover stays).
#include <span>
#include <vector>

#include "game/race/obstacles/directed_point.h"

namespace game {

class MovementByDirectedPath {
 public:
  static constexpr float kMinSegmentLength = 1e-4f;

  // Returns false (and completes the path) when fewer than two distinct points remain.
  bool SetPoints(std::span<const DirectedPoint> points);
  DirectedPoint Move(float byDistance);

  float NormalizedDistanceTraveled() const;
  bool PathIsCompleted() const { return completed_; }
  float PathLength() const { return pathLength_; }

 private:
  std::vector<DirectedPoint> points_;
  std::vector<float> segmentLengths_;
  float pathLength_ = 0.0f;
  int current_ = 0;
  int next_ = 1;
  engine::Vector3 position_;
  float distanceMoved_ = 0.0f;
  bool completed_ = true;
};

}  // namespace game
