#pragma once
// A baked traffic route: road points in driving order, evaluated by distance along them. A looped
// route's baker repeats its first point at the end, so its length closes the loop.
#include <vector>

#include "engine/core/component.h"
#include "game/race/traffic/traffic_route_point.h"

namespace game {

class TrafficRoute final : public engine::Component {
 public:
  float TrafficRouteFullLength() const { return m_TrafficRouteFullLength; }
  int TrafficRoutePointsCount() const { return static_cast<int>(m_TrafficRoutePoints.size()); }
  bool IsLooped() const { return m_IsLooped; }
  // False for a route with fewer than two distinct points: nothing can drive on it.
  bool IsDrivable() const { return m_TrafficRoutePoints.size() >= 2; }

  // Null when index is outside the list.
  const TrafficRoutePoint* GetTrafficRoutePointByIndex(int index) const;
  // The road point at currentDistance along the route (wrapped once on a looped route), the index
  // of the point that starts its segment and the fraction along that segment. A route that is not
  // drivable gives its only point (or a default one) with index 0 and t 1.
  RoadSlicePoint EvaluateRoadSlicePointByDistance(float currentDistance, int& currentRoutePointIndex,
                                                  float& normalizedTime) const;

  // Replaces the points and links each to the next. Repeated points (a zero-length step) are
  // dropped with a warning; fewer than two points left is logged as an error.
  void SetPoints(std::vector<TrafficRoutePoint> points, bool looped);

  template <class V>
  void visit(V& v) {
    v("m_TrafficRoutePoints", m_TrafficRoutePoints);
    v("m_IsLooped", m_IsLooped);
  }

 protected:
  void OnCreate() override;

 private:
  void LinkPoints();

  std::vector<TrafficRoutePoint> m_TrafficRoutePoints;
  float m_TrafficRouteFullLength = 0.0f;
  bool m_IsLooped = false;
};

}  // namespace game
