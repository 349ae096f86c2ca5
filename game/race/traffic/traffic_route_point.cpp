/*
 * Works out the straight step from one route point to the next, copies a point without that step,
 * and blends the directions of two points.
 */
#include "game/race/traffic/traffic_route_point.h"

namespace game {

// A step of (3,0,4) gives distance 5 and direction (0.6,0,0.8). Both are stored results, so moving
// either point means linking again.
void TrafficRoutePoint::SetNextTrafficRoutePoint(const TrafficRoutePoint& next) {
  const engine::Vector3 step = next.m_roadSlicePoint.position - m_roadSlicePoint.position;
  m_DistanceToNextPoint = step.Magnitude();
  m_DirectionToNextPoint = step.Normalized();
}

TrafficRoutePoint TrafficRoutePoint::Clone() const {
  TrafficRoutePoint clone;
  clone.m_roadSlicePoint = m_roadSlicePoint;
  clone.m_DistanceFromStart = m_DistanceFromStart;
  return clone;
}

// The result is not normalized: where the two directions differ, it is shorter than 1.
engine::Vector3 TrafficRoutePoint::LerpDirection(const TrafficRoutePoint& point0, const TrafficRoutePoint& point1, float t) {
  return engine::Vector3::Lerp(point0.m_DirectionToNextPoint, point1.m_DirectionToNextPoint, t);
}

}  // namespace game
