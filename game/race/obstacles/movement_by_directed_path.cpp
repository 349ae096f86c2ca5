/*
 * SetPoints filters the points, measures the segments and restarts the walk, which Move then
 * advances. Segment i joins points i and i + 1, so current_ indexes both arrays and next_ stays
 * one ahead.
 */
#include "game/race/obstacles/movement_by_directed_path.h"

#include <algorithm>

namespace game {

bool MovementByDirectedPath::SetPoints(std::span<const DirectedPoint> points) {
  points_.clear();
  segmentLengths_.clear();
  for (const DirectedPoint& point : points) {
    if (!points_.empty()) {
      const float length = engine::Vector3::Distance(points_.back().position, point.position);
      // Measured from the last kept point, which also keeps Move from dividing by a zero length.
      if (length < kMinSegmentLength) continue;
      segmentLengths_.push_back(length);
    }
    points_.push_back(point);
  }
  pathLength_ = 0.0f;
  for (float length : segmentLengths_) pathLength_ += length;
  current_ = 0;
  next_ = 1;
  distanceMoved_ = 0.0f;
  position_ = points_.empty() ? engine::Vector3::zero : points_.front().position;
  completed_ = points_.size() < 2;
  return !completed_;
}

float MovementByDirectedPath::NormalizedDistanceTraveled() const {
  if (pathLength_ <= 0.0f) return 1.0f;
  // The last step may overshoot the end, so the sum can exceed the path length.
  return std::clamp(distanceMoved_ / pathLength_, 0.0f, 1.0f);
}

DirectedPoint MovementByDirectedPath::Move(float byDistance) {
  if (points_.empty()) return {};
  // A single-point path has next_ at 1 but only index 0, hence the clamp.
  if (completed_) return points_[std::min<size_t>(static_cast<size_t>(next_), points_.size() - 1)];
  distanceMoved_ += byDistance;
  float rest = byDistance;
  while (true) {
    const DirectedPoint& to = points_[static_cast<size_t>(next_)];
    const float toNext = engine::Vector3::Distance(position_, to.position);
    // Landing exactly on the last point does not complete the path; the next positive step does.
    if (rest <= toNext) {
      position_ = engine::Vector3::MoveTowards(position_, to.position, rest);
      const DirectedPoint& from = points_[static_cast<size_t>(current_)];
      const float t = engine::Vector3::Distance(from.position, position_) / segmentLengths_[static_cast<size_t>(current_)];
      return DirectedPoint::Lerp(from, to, t);
    }
    if (static_cast<size_t>(next_) + 1 < points_.size()) {
      // With segments of 3 and 4, a first move of 5 leaves 2 here and ends at t = 2 / 4 = 0.5 of
      // the second.
      rest -= toNext;
      position_ = to.position;
      ++current_;
      ++next_;
      continue;
    }
    position_ = to.position;
    completed_ = true;
    return to;
  }
}

}  // namespace game
