/*
 * Turns the traffic entries of a track description into level template JSON, and reports the
 * entries that cannot work. CheckTraffic collects problems as text and changes nothing else.
 * TrafficNode then bakes, for each entry of a known kind, a route node sampled from the road map,
 * followed by its vehicle nodes, which refer to the route by its id. Both take vehicle sizes from
 * one table and spacing from one function, so the gap that is checked is the gap that is built.
 * TrafficNode repeats only the check for the kind, so CheckTraffic has to run first.
 */
#include "tools/trackbake/traffic_nodes.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/string_format.h"
#include "engine/math/bounds.h"
#include "engine/math/scalar.h"
#include "game/race/traffic/traffic_route_follower.h"
#include "tools/trackbake/obstacle_nodes.h"
#include "tools/trackbake/template_json.h"

namespace trackbake {
namespace {

using engine::Vector3;
using game::ObstacleShape;

// Sizes are in metres, x across the road, y up and z along it. The checks, the physics body, the
// bounds and the looks all derive from this one box.
struct VehicleKind {
  std::string_view name;
  Vector3 size;  // the body's box, standing on the road
  float mass;
  engine::Color color;
};

constexpr std::array<VehicleKind, 3> kKinds{{
    {"Car", {1.9f, 1.4f, 4.3f}, 1200.0f, {0.2f, 0.45f, 0.85f, 1.0f}},
    {"Van", {2.1f, 2.2f, 5.2f}, 2200.0f, {0.92f, 0.92f, 0.9f, 1.0f}},
    {"Truck", {2.5f, 3.2f, 8.5f}, 6000.0f, {0.85f, 0.55f, 0.1f, 1.0f}},
}};

// Vehicles keep at least this much room to the next one on their route.
constexpr float kVehicleGap = 6.0f;

// Gives null for a name that is not in the table, and both callers test for it.
const VehicleKind* FindKind(std::string_view name) { return FindByName(kKinds, name); }

// Divides by the number of vehicles, not by the gaps between them, so the last one stands a full
// spacing before the end. Three vehicles on 300 m start at 0, 100 and 200, and the gap stays 100 m
// when the followers loop. No vehicles gives 0 instead of a division by zero.
float VehicleSpacing(const TrackTraffic& traffic) {
  return traffic.vehicles > 0 ? (traffic.to - traffic.from) / static_cast<float>(traffic.vehicles) : 0.0f;
}

engine::Json RoutePoints(const TrackTraffic& traffic, const game::RoadSlicesMap& map) {
  engine::Json points = engine::Json::array();
  // Rounding up keeps the points at most kTrafficPointSpacing apart: 25 m gives 3 steps and 4
  // points, about 8.3 m apart. At least one step keeps the division below valid.
  const int steps = engine::Mathf::Max(1, static_cast<int>(std::ceil((traffic.to - traffic.from) / kTrafficPointSpacing)));
  for (int i = 0; i <= steps; ++i) {
    const float at = engine::Mathf::Lerp(traffic.from, traffic.to, static_cast<float>(i) / static_cast<float>(steps));
    const game::RoadSliceNative slice = map.EvaluateByDistance(at);
    engine::Json roadPoint = engine::Json::object();
    // The points follow the zero lateral offset, and each vehicle adds its own offset through its
    // follower.
    roadPoint["position"] = Position(slice.GetRoadSlicePointByLateralOffset(0.0f).position);
    roadPoint["normal"] = Position(slice.Normal());
    roadPoint["lateralOffset"] = Number(0.0f);
    engine::Json point = engine::Json::object();
    point["m_roadSlicePoint"] = std::move(roadPoint);
    points.push_back(std::move(point));
  }
  return points;
}

// The body, a cabin and the wheels, as looks for the dressing.
engine::Json VehicleLooks(const VehicleKind& kind) {
  const Vector3 size = kind.size;
  // The height share keeps wheels in proportion on low bodies: 0.56 m for the car, while the van
  // and the truck reach the 0.7 m cap.
  const float wheel = engine::Mathf::Min(0.7f, size.y * 0.4f);
  engine::Json children = engine::Json::array();
  engine::Json body = Pose(Node("Body"), {0.0f, wheel * 0.5f, 0.0f}, engine::Quaternion::identity);
  body["components"] = engine::Json::array({Look(ObstacleShape::Box, {size.x, size.y * 0.5f, size.z}, kind.color)});
  children.push_back(std::move(body));
  // The cabin starts where the body ends and fills what is left of the height. For the car that is
  // 0.28 + 0.7 = 0.98 m, plus a 0.42 m cabin, which makes the full 1.4 m.
  engine::Json cabin = Pose(Node("Cabin"), {0.0f, wheel * 0.5f + size.y * 0.5f, -size.z * 0.1f}, engine::Quaternion::identity);
  cabin["components"] = engine::Json::array(
      {Look(ObstacleShape::Box, {size.x * 0.9f, size.y * 0.5f - wheel * 0.5f, size.z * 0.55f}, {0.12f, 0.16f, 0.22f, 1.0f})});
  children.push_back(std::move(cabin));
  // One box per axle stands for both of its wheels, 0.1 m wider than the body so that it shows on
  // either side.
  for (int axle = 0; axle < 2; ++axle) {
    engine::Json wheels = Pose(Node(engine::Format("Wheels_{0}", axle)), {0.0f, 0.0f, (axle == 0 ? 0.32f : -0.32f) * size.z},
                               engine::Quaternion::identity);
    wheels["components"] = engine::Json::array({Look(ObstacleShape::Box, {size.x + 0.1f, wheel, wheel}, {0.06f, 0.06f, 0.06f, 1.0f})});
    children.push_back(std::move(wheels));
  }
  return children;
}

engine::Json VehicleNode(const VehicleKind& kind, const TrackTraffic& traffic, const std::string& routeId, int route,
                         int index, const game::RoadSlicesMap& map) {
  // Measured from the start of the route, as the follower stores it; the map needs traffic.from
  // added to it.
  const float distance = VehicleSpacing(traffic) * static_cast<float>(index);
  const game::RoadSliceNative slice = map.EvaluateByDistance(traffic.from + distance);
  engine::Json node = Pose(Node(engine::Format("{0}_{1}_{2}", kind.name, route, index)),
                           slice.GetRoadSlicePointByLateralOffset(traffic.lateral).position, slice.Rotation());
  node["layer"] = "Traffic";

  engine::Json body = engine::Json::object();
  body["size"] = Position(kind.size);
  body["mass"] = Number(kind.mass);
  engine::Json follower = engine::Json::object();
  follower["targetTrafficRoute"] = routeId;
  // The same lateral offset as in the pose above, so the vehicle starts where its follower will
  // hold it.
  follower["offset"] = Position({traffic.lateral, 0.0f, 0.0f});
  follower["m_CurrentDistance"] = Number(distance);
  follower["m_FollowSpeed"] = Number(traffic.speed);
  follower["m_WrapMode"] = static_cast<int>(game::TrafficRouteFollower::EWrapMode::Loop);
  follower["useRigidbody"] = true;
  follower["m_runOnLevelStart"] = true;
  // The opponents steer round it as round any moving obstacle; it does not crash them.
  engine::Json bounds = engine::Json::object();
  bounds["m_Bounds"] = engine::ToJsonValue(engine::Bounds({0.0f, kind.size.y * 0.5f, 0.0f}, kind.size * 0.5f));
  bounds["m_IsStatic"] = false;
  bounds["m_IsMovingByTrack"] = true;
  bounds["m_IsLethal"] = false;
  bounds["extrapolateBoundsSizeByVelocity"] = true;
  // The body first: the follower takes it when it is created.
  node["components"] = engine::Json::array({Component("TrafficVehicleBody", std::move(body)),
                                            Component("TrafficRouteFollower", std::move(follower)),
                                            Component("ObstacleBounds", std::move(bounds))});
  node["children"] = VehicleLooks(kind);
  return node;
}

}  // namespace

void CheckTraffic(const TrackDescription& description, float trackLength, std::vector<std::string>& problems) {
  for (size_t i = 0; i < description.traffic.size(); ++i) {
    const TrackTraffic& traffic = description.traffic[i];
    const VehicleKind* kind = FindKind(traffic.kind);
    if (kind == nullptr) {
      problems.push_back(engine::Format("traffic {0}: unknown kind \"{1}\"", i, traffic.kind));
      continue;
    }
    // Written as a negated condition so that a NaN in the range fails it too. The later checks
    // divide and step through this range, hence the continue.
    if (!(traffic.from >= 0.0f && traffic.from + kTrafficPointSpacing <= traffic.to && traffic.to <= trackLength)) {
      problems.push_back(engine::Format("traffic {0}: the route must run forward on the track, at least {1} m between 0 and {2} m",
                                        i, kTrafficPointSpacing, trackLength));
      continue;
    }
    if (traffic.vehicles < 1 || !(traffic.speed > 0.0f) || !std::isfinite(traffic.speed)) {
      problems.push_back(engine::Format("traffic {0}: needs at least one vehicle and a speed above 0", i));
      continue;
    }
    // Spacing runs from one vehicle to the same point on the next, so the vehicle's length counts
    // as well. A car needs 4.3 + 6 = 10.3 m: nine fit on 100 m, ten do not. The width check still
    // runs after this, so an entry can report both.
    if (VehicleSpacing(traffic) < kind->size.z + kVehicleGap)
      problems.push_back(engine::Format("traffic {0}: {1} vehicles do not fit on a {2} m route", i, traffic.vehicles,
                                        traffic.to - traffic.from));
    for (float at = traffic.from; at <= traffic.to; at += kTrafficPointSpacing) {
      const float half = SampleProfile(description.widths, at, description.width) * 0.5f;
      // Tests the outer side of the vehicle, whichever way it is offset. A car at 2.5 m reaches
      // 3.45 m, which fits a 7 m road but not a 6.5 m one. Only the first such place is reported.
      if (std::fabs(traffic.lateral) + kind->size.x * 0.5f > half) {
        problems.push_back(engine::Format("traffic {0}: its vehicles leave the {1} m road at {2} m", i, half * 2.0f, at));
        break;
      }
    }
  }
}

engine::Json TrafficNode(const TrackDescription& description, const game::RoadSlicesMap& map) {
  engine::Json node = Node("Traffic");
  node["children"] = engine::Json::array();
  for (size_t i = 0; i < description.traffic.size(); ++i) {
    const TrackTraffic& traffic = description.traffic[i];
    const VehicleKind* kind = FindKind(traffic.kind);
    // Skipped entries still use up their index, so node names and route ids keep matching the
    // entry numbers in the messages of CheckTraffic.
    if (kind == nullptr) continue;
    const int route = static_cast<int>(i);
    // The followers find their route by this id, so the route component and its vehicles must get
    // the same string.
    const std::string routeId = engine::Format("traffic_route_{0}", route);
    engine::Json fields = engine::Json::object();
    fields["m_TrafficRoutePoints"] = RoutePoints(traffic, map);
    // The route stays an open stretch of road; starting over at its end is set on each follower.
    fields["m_IsLooped"] = false;
    engine::Json routeNode = Node(engine::Format("TrafficRoute_{0}", route));
    routeNode["components"] = engine::Json::array({Component("TrafficRoute", std::move(fields), routeId)});
    node["children"].push_back(std::move(routeNode));
    for (int v = 0; v < traffic.vehicles; ++v) node["children"].push_back(VehicleNode(*kind, traffic, routeId, route, v, map));
  }
  return node;
}

}  // namespace trackbake
