/*
 * Turns the obstacles of a track description into template nodes, checks beforehand that they fit
 * the road, and builds the start light. Each obstacle's kind is looked up in one table, whose row
 * decides its size, look, effects, motion and whether it is lethal. A moving kind also gets a
 * warning sign and two triggers earlier on the road. Child nodes are sampled from the road at
 * their own distance and then expressed relative to the obstacle's root, while components refer to
 * one another by ids derived from the obstacle's index.
 */
#include "tools/trackbake/obstacle_nodes.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/string_format.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/scalar.h"
#include "framework/values/float_range.h"
#include "game/race/obstacles/obstacle_look.h"
#include "tools/trackbake/template_json.h"

namespace trackbake {
namespace {

using engine::Vector3;
using game::ObstacleShape;

// Anything but None gives the obstacle its sign, its warning and activation triggers and an
// activation sound, and marks its bounds as not static.
enum class Motion { None, Rolling, Swinging };

// The baker's obstacle kinds. Lethal ones crash a car (their trigger is tagged "Wall") and stay for
// the next car; the others are knocked away by the first.
struct ObstacleKind {
  std::string_view name;
  // x is across the road, y up and z along it; CoveredSpan counts on x being the width.
  Vector3 size;  // the body, standing on the road
  bool lethal;
  Motion motion;
  ObstacleShape shape;
  engine::Color color;
  std::string_view effect;
  std::string_view sound;
};

// A new row is enough for a kind that uses an existing motion and shape. A new motion also needs
// its reach in CoveredSpan and its components in ObstacleNode, or the fit check and the baked
// movement will disagree.
constexpr std::array<ObstacleKind, 5> kKinds{{
    {"Barrier", {3.0f, 1.0f, 0.6f}, true, Motion::None, ObstacleShape::Box, {0.85f, 0.12f, 0.1f, 1.0f}, "Sparks",
     "Obstacles/obs_metal"},
    {"Cones", {2.4f, 0.8f, 0.6f}, false, Motion::None, ObstacleShape::Cone, {1.0f, 0.45f, 0.05f, 1.0f}, "Dust",
     "Obstacles/obs_plastic"},
    {"Crate", {1.6f, 1.6f, 1.6f}, false, Motion::None, ObstacleShape::Box, {0.55f, 0.36f, 0.18f, 1.0f}, "Debris",
     "Obstacles/obs_wood"},
    {"Rolling", {1.4f, 1.4f, 1.4f}, true, Motion::Rolling, ObstacleShape::Barrel, {0.6f, 0.08f, 0.08f, 1.0f},
     "Explosion", "Obstacles/obs_metal"},
    {"Swinging", {1.2f, 1.4f, 1.0f}, true, Motion::Swinging, ObstacleShape::Box, {0.95f, 0.8f, 0.1f, 1.0f}, "Explosion",
     "Obstacles/obs_metal"},
}};

constexpr float kRollingSpeed = 5.0f;  // m/s across the road
// A fraction rather than metres, so the swing grows with the road: 1.8 m each way on a 12 m road.
constexpr float kSwingRange = 0.15f;   // of the road width, each side of the obstacle's offset
constexpr float kSwingTime = 1.6f;     // seconds each way
constexpr float kTriggerHeight = 4.0f;
constexpr float kTriggerDepth = 2.0f;
// A car must fit past: the widest car and a margin on the free side.
constexpr float kFreeWidthNeeded = 4.0f;

// Callers test for nullptr, the result for a name that is not in the table.
const ObstacleKind* FindKind(std::string_view name) { return FindByName(kKinds, name); }

// The lateral span an obstacle may cover, its motion included.
void CoveredSpan(const ObstacleKind& kind, const TrackObstacle& obstacle, float width, float& left, float& right) {
  const float half = kind.size.x * 0.5f;
  left = obstacle.lateral - half;
  right = obstacle.lateral + half;
  // A rolling body travels between its own offset and the middle of the road, so the span is
  // widened to take in the body standing at the middle. At lateral 4 the 1.4 m barrel covers -0.7
  // to 4.7 m.
  if (kind.motion == Motion::Rolling) {
    left = engine::Mathf::Min(left, -half);
    right = engine::Mathf::Max(right, half);
  } else if (kind.motion == Motion::Swinging) {
    // On a 10 m road a swinging body at lateral 1 covers 0.4 to 1.6 m at rest and -1.1 to 3.1 m
    // with its swing.
    left -= kSwingRange * width;
    right += kSwingRange * width;
  }
}

// Poses of children, relative to a parent standing on the road at `origin`.
struct Frame {
  // Held by reference, so a Frame must not outlive the map it was made from.
  const game::RoadSlicesMap& map;
  Vector3 origin;
  engine::Quaternion toLocal;

  // Samples the road at the child's own distance, so a sign or trigger far from the obstacle still
  // follows bends, slopes and banking. The world pose is then undone by the parent's: subtract the
  // origin, then apply the inverse rotation.
  engine::Json Place(engine::Json node, float at, float lateral, float height = 0.0f) const {
    const game::RoadSliceNative slice = map.EvaluateByDistance(at);
    const Vector3 world = RoadsidePoint(slice, lateral) + slice.Normal() * height;
    return Pose(std::move(node), toLocal * (world - origin), toLocal * slice.Rotation());
  }
};

// The callers pass `kind` 0 for the warning, 1 for the activation and 2 for the hit on the body.
engine::Json TriggerFields(const std::string& obstacleId, int kind, bool oneTime, Vector3 size) {
  engine::Json fields = engine::Json::object();
  fields["size"] = Position(size);
  fields["obstacle"] = obstacleId;
  fields["triggerEventType"] = kind;
  fields["oneTime"] = oneTime;
  return fields;
}

// A trigger across the whole road.
engine::Json RoadTrigger(const std::string& name, const std::string& obstacleId, int kind, float width) {
  engine::Json node = Node(name);
  // The trigger is 2 m wider than the road, one metre past each edge, so a car hugging the edge
  // still sets it off.
  node["layer"] = "ObstacleTrigger";
  node["components"] = engine::Json::array(
      {Component("ObstacleTrigger", TriggerFields(obstacleId, kind, true, {width + 2.0f, kTriggerHeight, kTriggerDepth}))});
  return node;
}

// Builds the body first, then, for moving kinds, the sign, triggers and path, and last the main
// component, whose fields are filled in along the way. Expects an obstacle that has passed
// CheckObstacles, since it tests neither position nor width.
engine::Json ObstacleNode(const ObstacleKind& kind, const TrackObstacle& obstacle, int index,
                          const game::RoadSlicesMap& map) {
  // The index comes from the description, so every id is unique on the track and can be traced
  // back to its entry.
  const std::string id = engine::Format("obstacle_{0}", index);
  const std::string bodyId = id + "_body";
  const std::string signId = id + "_sign";
  const game::RoadSliceNative slice = map.EvaluateByDistance(obstacle.at);
  const Vector3 origin = slice.GetRoadSlicePointByLateralOffset(obstacle.lateral).position;
  // Inverse of the root's own rotation. It must use the same slice as the root's pose below, or
  // the children would land turned or shifted.
  const Frame frame{map, origin, engine::Quaternion::Inverse(slice.Rotation())};
  const float width = slice.width;

  engine::Json root = Pose(Node(engine::Format("{0}_{1}", kind.name, index)), origin, slice.Rotation());
  root["id"] = id;
  engine::Json children = engine::Json::array();

  // The body: its bounds for the opponents, its trigger for the hit, its look.
  engine::Json body = Node("Body");
  body["id"] = bodyId;
  body["layer"] = "ObstacleTrigger";
  if (kind.lethal) body["tag"] = "Wall";
  engine::Json bounds = engine::Json::object();
  // The centre is raised by half the height because the node's origin is on the road, at the foot
  // of the body.
  bounds["m_Bounds"] = engine::ToJsonValue(engine::Bounds({0.0f, kind.size.y * 0.5f, 0.0f}, kind.size * 0.5f));
  bounds["m_IsStatic"] = kind.motion == Motion::None;
  bounds["m_IsLethal"] = kind.lethal;
  bounds["extrapolateBoundsSizeByVelocity"] = kind.motion != Motion::None;
  engine::Json bodyComponents = engine::Json::array(
      {Component("ObstacleBounds", std::move(bounds)), Component("ObstacleTrigger", TriggerFields(id, 2, false, kind.size)),
       Look(kind.shape, kind.size, kind.color)});
  if (kind.motion == Motion::Swinging) {
    engine::Json sway = engine::Json::object();
    sway["distanceFromStart"] = Number(obstacle.at);
    sway["animationTime"] = Number(kSwingTime);
    // The animator's range is in road widths, not metres. Lateral 1 on a 10 m road gives a centre
    // of 0.1 and a range of -0.05 to 0.25, that is -0.5 to 2.5 m, the same swing CoveredSpan
    // allows for.
    const float centre = obstacle.lateral / width;
    sway["normalizedLateralMoveRange"] =
        engine::ToJsonValue(framework::FloatRange(centre - kSwingRange, centre + kSwingRange));
    bodyComponents.push_back(Component("ObstacleLateralMovementAnimator", std::move(sway)));
  }
  body["components"] = std::move(bodyComponents);
  // The body's box stands on the node's origin; the trigger box is centred on it.
  body["children"] = engine::Json::array();
  // The body has the root's distance and offset, so its local pose comes out at the root itself.
  children.push_back(frame.Place(std::move(body), obstacle.at, obstacle.lateral));

  engine::Json fields = engine::Json::object();
  fields["obstacleObject"] = bodyId;
  // A harmless obstacle reacts to one hit and is then switched off; a lethal one keeps reacting
  // and stays in place.
  fields["oneTimeInteraction"] = !kind.lethal;
  fields["disableOnInteraction"] = !kind.lethal;
  fields["interactionSound"] = std::string(kind.sound);
  fields["VFXOnInteraction"] = std::string(kind.effect);
  fields["activationSound"] = kind.motion != Motion::None ? "Obstacles/obs_activate" : "";
  fields["useTaptickOnInteraction"] = true;
  fields["interactionHaptic"] = kind.lethal ? 6 : 5;  // heavy or medium impact
  engine::Json components = engine::Json::array();

  if (kind.motion != Motion::None) {
    // The sign beside the road where the warning shows, the triggers across the road ahead.
    const float warnAt = engine::Mathf::Max(obstacle.at - kWarningDistance, 1.0f);
    const float activateAt = engine::Mathf::Max(obstacle.at - kActivationDistance, 1.0f);
    // The sign goes on the side where the obstacle stands, negative being left; one exactly in the
    // middle gets its sign on the left.
    const float side = obstacle.lateral <= 0.0f ? -1.0f : 1.0f;
    engine::Json sign = Node("WarningSign");
    sign["id"] = signId;
    engine::Json post = Node("Post");
    post["components"] = engine::Json::array({Look(ObstacleShape::Post, {0.15f, 2.2f, 0.15f}, {0.3f, 0.3f, 0.3f, 1.0f})});
    // Set at the top of the 2.2 m post.
    engine::Json plate = Pose(Node("Plate"), {0.0f, 2.2f, 0.0f}, engine::Quaternion::identity);
    plate["components"] =
        engine::Json::array({Look(ObstacleShape::Sign, {1.6f, 1.4f, 0.1f}, {1.0f, 0.8f, 0.0f, 1.0f})});
    sign["components"] = engine::Json::array({Component("AnimatedObstacleWarningObject", engine::Json::object())});
    sign["children"] = engine::Json::array({std::move(post), std::move(plate)});
    // The sign stands 20 m beyond the warning trigger, so it is still ahead of the car that sets
    // it off. The offset lies past the road edge, which RoadsidePoint handles.
    children.push_back(frame.Place(std::move(sign), warnAt + 20.0f, side * (width * 0.5f + kWarningSignOutside)));
    children.push_back(frame.Place(RoadTrigger("WarningTrigger", id, 0, width), warnAt, 0.0f));
    children.push_back(frame.Place(RoadTrigger("ActivationTrigger", id, 1, width), activateAt, 0.0f));
    // Set only for moving kinds; a still obstacle has no `warningObject` field at all.
    fields["warningObject"] = signId;
    if (kind.motion == Motion::Rolling) {
      const std::string pathId = id + "_path";
      for (int p = 0; p < 2; ++p) {
        engine::Json point = Node(engine::Format("Path_{0}", p));
        point["id"] = engine::Format("{0}_{1}", pathId, p);
        // Point 0 is where the obstacle stands and point 1 is the middle of the road. CoveredSpan
        // assumes these same two ends, so change both together.
        children.push_back(frame.Place(std::move(point), obstacle.at, p == 0 ? obstacle.lateral : 0.0f));
      }
      engine::Json path = engine::Json::object();
      // Must repeat the ids given to the two path nodes in the loop above.
      path["pathTransforms"] = engine::Json::array({pathId + "_0", pathId + "_1"});
      components.push_back(Component("TransformsPathData", std::move(path), pathId));
      engine::Json mover = engine::Json::object();
      mover["movementType"] = 1;  // back and forth
      mover["objectToMove"] = bodyId;
      mover["speed"] = Number(kRollingSpeed);
      mover["pathData"] = pathId;
      components.push_back(Component("ObstacleMovementByDirectedPathBehaviour", std::move(mover), id + "_mover"));
      // Ties the activation to the mover by id. A swinging obstacle has no such entry, as its
      // animator sits on the body.
      fields["activationBehaviour"] = id + "_mover";
    }
  }
  // Added last because `fields` gains entries in the blocks above and is moved away here, yet
  // inserted at the front so that the main component comes first.
  components.insert(components.begin(), Component("Obstacle", std::move(fields), id));
  root["components"] = std::move(components);
  root["children"] = std::move(children);
  return root;
}

}  // namespace

// Shared by the obstacles, the start light and the billboards, so a change here alters the look
// data of all three.
engine::Json Look(ObstacleShape shape, Vector3 size, engine::Color color) {
  game::ObstacleLook look;
  look.shape = shape;
  look.size = size;
  look.color = color;
  engine::Json component = Component("ObstacleLook", engine::ToJsonValue(look));
  component["enabled"] = false;  // plain data for the dressing
  return component;
}

void CheckObstacles(const TrackDescription& description, float trackLength, std::vector<std::string>& problems) {
  for (size_t i = 0; i < description.obstacles.size(); ++i) {
    const TrackObstacle& obstacle = description.obstacles[i];
    const ObstacleKind* kind = FindKind(obstacle.kind);
    if (kind == nullptr) {
      problems.push_back(engine::Format("obstacle {0}: unknown kind \"{1}\"", i, obstacle.kind));
      continue;
    }
    // Written as a negated test so that a NaN distance, which fails every comparison, is refused
    // as well. Both ends of the track are excluded. Skipping on here keeps bad numbers out of the
    // width lookup.
    if (!(obstacle.at > 0.0f && obstacle.at < trackLength) || !std::isfinite(obstacle.lateral)) {
      problems.push_back(engine::Format("obstacle {0} ({1}) must stand on the track, between 0 and {2} m", i,
                                        obstacle.kind, trackLength));
      continue;
    }
    // The width at the obstacle's own distance, since a road may narrow along the way;
    // `description.width` is passed as the general value.
    const float width = SampleProfile(description.widths, obstacle.at, description.width);
    float left = 0.0f, right = 0.0f;
    CoveredSpan(*kind, obstacle, width, left, right);
    // Offsets are counted from the middle, so the edges are at -half and half. A swinging body at
    // lateral 1 on a 10 m road covers -1.1 to 3.1 m and leaves 3.9 m on the left and 1.9 m on the
    // right. The wider gap is under 4 m, so it is refused.
    const float half = width * 0.5f;
    if (left < -half || right > half)
      problems.push_back(engine::Format("obstacle {0} ({1}) at {2} m reaches off the {3} m road", i, obstacle.kind,
                                        obstacle.at, width));
    else if (engine::Mathf::Max(left + half, half - right) < kFreeWidthNeeded)
      problems.push_back(engine::Format("obstacle {0} ({1}) at {2} m leaves less than {3} m of road to pass", i,
                                        obstacle.kind, obstacle.at, kFreeWidthNeeded));
  }
}

engine::Json ObstaclesNode(const TrackDescription& description, const game::RoadSlicesMap& map) {
  engine::Json node = Node("Obstacles");
  node["children"] = engine::Json::array();
  for (size_t i = 0; i < description.obstacles.size(); ++i) {
    const TrackObstacle& obstacle = description.obstacles[i];
    // An unknown kind is passed over without a message, as reporting it is CheckObstacles' job.
    // The numbers of the others do not shift.
    if (const ObstacleKind* kind = FindKind(obstacle.kind))
      node["children"].push_back(ObstacleNode(*kind, obstacle, static_cast<int>(i), map));
  }
  return node;
}

// On the road the point follows the slice's surface. Beyond an edge it goes on in a straight line
// along the slice's right vector: at lateral 7 on a 10 m road it takes the edge point at 5 and
// adds 2 m.
Vector3 RoadsidePoint(const game::RoadSliceNative& slice, float lateral) {
  const float half = slice.width * 0.5f;
  const float onRoad = engine::Mathf::Clamp(lateral, -half, half);
  return slice.GetRoadSlicePointByLateralOffset(onRoad).position + slice.Right() * (lateral - onRoad);
}

engine::Json StartLightNode(const TrackDescription& description, const game::RoadSlicesMap& map, float trackLength) {
  // `start` is a fraction of the track's length, not metres. The light stands a set distance past
  // it but at least 1 m before the end, so a late start line cannot push it off the track.
  const float at = engine::Mathf::Min(description.start * trackLength + kStartLightDistance, trackLength - 1.0f);
  const game::RoadSliceNative slice = map.EvaluateByDistance(at);
  // A positive offset puts the light outside the right edge; its housing then reaches back to the
  // left, over its negative x side.
  const Vector3 origin = RoadsidePoint(slice, slice.width * 0.5f + kStartLightOutside);
  engine::Json root = Pose(Node("StartTrafficLight"), origin, slice.Rotation());
  root["id"] = "start_light";
  engine::Json animator = engine::Json::object();
  animator["controller"] = kStartLightController;
  engine::Json references = engine::Json::object();
  // `field` is the key under which the references component finds the lamp, while `name` is only
  // the node's name. The two differ for the red lamps.
  struct Lamp {
    const char* field;
    const char* name;
    engine::Color color;
  };
  const Lamp lamps[] = {{"RedLight1", "Red1", {1.0f, 0.05f, 0.05f, 1.0f}},
                        {"RedLight2", "Red2", {1.0f, 0.05f, 0.05f, 1.0f}},
                        {"Orange", "Orange", {1.0f, 0.55f, 0.0f, 1.0f}},
                        {"Green", "Green", {0.1f, 1.0f, 0.2f, 1.0f}}};
  engine::Json children = engine::Json::array();
  engine::Json post = Node("Post");
  post["components"] = engine::Json::array({Look(ObstacleShape::Post, {0.3f, 5.0f, 0.3f}, {0.25f, 0.25f, 0.25f, 1.0f})});
  children.push_back(std::move(post));
  // The 3.2 m wide box is centred 0.9 m left of the post and, standing on its origin, spans 4.2 to
  // 5.2 m in height.
  engine::Json housing = Pose(Node("Housing"), {-0.9f, 4.2f, 0.0f}, engine::Quaternion::identity);
  housing["components"] = engine::Json::array({Look(ObstacleShape::Box, {3.2f, 1.0f, 0.4f}, {0.05f, 0.05f, 0.05f, 1.0f})});
  children.push_back(std::move(housing));
  // Lamps stand at x -2.1, -1.3, -0.5 and 0.3, evenly about the housing's middle at -0.9. Their
  // height of 4.45 to 4.95 m is centred on the housing too, and z -0.25 puts them just in front of
  // its face at -0.2. The count must match the `lamps` table.
  for (int i = 0; i < 4; ++i) {
    const std::string lampId = engine::Format("start_light_lamp_{0}", i);
    // The same id goes into the references and onto the lamp node, which is what joins the two.
    references[lamps[i].field] = lampId;
    // Facing the grid: the lamps sit on the side of the housing towards the cars.
    engine::Json lamp = Pose(Node(lamps[i].name), {-2.1f + 0.8f * static_cast<float>(i), 4.45f, -0.25f},
                             engine::Quaternion::identity);
    lamp["id"] = lampId;
    // All four lamps are baked switched off, so none shows until something activates it.
    lamp["active"] = false;
    lamp["components"] = engine::Json::array({Look(ObstacleShape::Lamp, {0.5f, 0.5f, 0.1f}, lamps[i].color)});
    children.push_back(std::move(lamp));
  }
  // `references` must be complete before it is moved in here, so this comes after the lamp loop.
  root["components"] = engine::Json::array({Component("Animator", std::move(animator)),
                                            Component("StartTrafficLightObjectReferences", std::move(references)),
                                            Component("StartTrafficLightAnimator", engine::Json::object())});
  root["children"] = std::move(children);
  return root;
}

}  // namespace trackbake
