/*
 * Holds a traffic route as a chain of points and turns a distance along it into a road position.
 * OnCreate and SetPoints both go through LinkPoints, which thins the points, links them and sums
 * the full length. EvaluateRoadSlicePointByDistance relies on those links and that sum.
 */
#include "game/race/traffic/traffic_route.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game {
namespace {

// Closer than this, two baked points are one: a step through them has no direction.
constexpr float kMinSegmentLength = 1e-4f;

}  // namespace

void TrafficRoute::OnCreate() { LinkPoints(); }

void TrafficRoute::SetPoints(std::vector<TrafficRoutePoint> points, bool looped) {
  m_TrafficRoutePoints = std::move(points);
  m_IsLooped = looped;
  LinkPoints();
}

void TrafficRoute::LinkPoints() {
  std::vector<TrafficRoutePoint> linked;
  linked.reserve(m_TrafficRoutePoints.size());
  int dropped = 0;
  for (const TrafficRoutePoint& point : m_TrafficRoutePoints) {
    // Compared with the last point kept, not the last one read: of points at 0, 0.00006 and
    // 0.00012 m the second is dropped and the third stays.
    if (!linked.empty() && engine::Vector3::Distance(linked.back().ControlRoadSlicePoint().position,
                                                     point.ControlRoadSlicePoint().position) < kMinSegmentLength) {
      ++dropped;
      continue;
    }
    linked.push_back(point.Clone());
  }
  if (dropped > 0)
    engine::Log::Warning(engine::Format("Traffic route \"{0}\": {1} repeated point(s) dropped.", name(), dropped));
  m_TrafficRouteFullLength = 0.0f;
  // The last point gets no link here, even on a looped route, so a loop covers its closing stretch
  // only if the list ends where it began.
  for (size_t i = 0; i + 1 < linked.size(); ++i) {
    linked[i].SetNextTrafficRoutePoint(linked[i + 1]);
    m_TrafficRouteFullLength += linked[i].DistanceToNextPoint();
  }
  // Moved rather than copied, so the linked points keep their addresses.
  m_TrafficRoutePoints = std::move(linked);
  if (!IsDrivable())
    engine::Log::Error(engine::Format("Traffic route \"{0}\" has fewer than two points; its vehicles stand still.", name()));
}

const TrafficRoutePoint* TrafficRoute::GetTrafficRoutePointByIndex(int index) const {
  if (index < 0 || index >= TrafficRoutePointsCount()) return nullptr;
  return &m_TrafficRoutePoints[static_cast<size_t>(index)];
}

RoadSlicePoint TrafficRoute::EvaluateRoadSlicePointByDistance(float currentDistance, int& currentRoutePointIndex,
                                                              float& normalizedTime) const {
  currentRoutePointIndex = 0;
  normalizedTime = 1.0f;
  if (!IsDrivable()) return m_TrafficRoutePoints.empty() ? RoadSlicePoint{} : m_TrafficRoutePoints[0].ControlRoadSlicePoint();
  float d = currentDistance;
  if (m_IsLooped) {
    // At most one lap is taken off or added: on a 100 m loop 130 becomes 30 and -10 becomes 90,
    // but 250 becomes 150 and ends on the last point.
    if (d > m_TrafficRouteFullLength) d -= m_TrafficRouteFullLength;
    if (d < 0.0f) d += m_TrafficRouteFullLength;
  }
  const int last = TrafficRoutePointsCount() - 1;
  int index = last;
  float before = 0.0f;
  for (int i = 0; i < last; ++i) {
    const float step = m_TrafficRoutePoints[static_cast<size_t>(i)].DistanceToNextPoint();
    // Strictly greater, so a distance exactly on a point starts the next segment. With steps of 10
    // and 20 m, 10 gives index 1 at time 0, and 15 gives index 1 at (15 - 10) / 20 = 0.25.
    if (before + step > d) {
      index = i;
      break;
    }
    before += step;
  }
  currentRoutePointIndex = index;
  if (index == last) return m_TrafficRoutePoints[static_cast<size_t>(last)].ControlRoadSlicePoint();
  const TrafficRoutePoint& from = m_TrafficRoutePoints[static_cast<size_t>(index)];
  normalizedTime = (d - before) / from.DistanceToNextPoint();
  return RoadSlicePoint::Lerp(from.ControlRoadSlicePoint(),
                              m_TrafficRoutePoints[static_cast<size_t>(index + 1)].ControlRoadSlicePoint(), normalizedTime);
}

}  // namespace game
