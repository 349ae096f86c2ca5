#pragma once
// One baked point of a traffic route: a road sample and the straight step to the next point.
#include <optional>

#include "engine/math/vector3.h"
#include "game/race/track/road_slice_point.h"

namespace game {

class TrafficRoutePoint {
 public:
  const RoadSlicePoint& ControlRoadSlicePoint() const { return m_roadSlicePoint; }
  void SetControlRoadSlicePoint(const RoadSlicePoint& point) { m_roadSlicePoint = point; }
  std::optional<float> DistanceFromStart() const { return m_DistanceFromStart; }
  void SetDistanceFromStart(std::optional<float> distance) { m_DistanceFromStart = distance; }
  float DistanceToNextPoint() const { return m_DistanceToNextPoint; }
  const engine::Vector3& DirectionToNextPoint() const { return m_DirectionToNextPoint; }

  void SetNextTrafficRoutePoint(const TrafficRoutePoint& next);
  // The road point and distance from start; the link to a next point is left unset.
  TrafficRoutePoint Clone() const;
  // The two points' directions blended linearly, t clamped to [0, 1].
  static engine::Vector3 LerpDirection(const TrafficRoutePoint& point0, const TrafficRoutePoint& point1, float t);

  template <class V>
  void visit(V& v) {
    v("m_roadSlicePoint", m_roadSlicePoint);
  }

 private:
  RoadSlicePoint m_roadSlicePoint;
  float m_DistanceToNextPoint = 0.0f;
  std::optional<float> m_DistanceFromStart;
  engine::Vector3 m_DirectionToNextPoint;
};

}  // namespace game
