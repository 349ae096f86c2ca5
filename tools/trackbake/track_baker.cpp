/*
 * Builds a level's road from its segments and writes it, with all that stands on it, as template
 * JSON. BakeTrack checks the description, traces the centre line into fine samples, cuts slices
 * from them at even track distances and then runs the checks that need the finished road. The
 * stages append to one list of problems, and only an empty list marks the result as usable.
 * WriteLevelTemplate takes the slices of such a result, stores them in the level config and builds
 * a RoadSlicesMap over them, from which the objects along the track get their poses. It validates
 * nothing itself, so BakeTrack has to come first.
 */
#include "tools/trackbake/track_baker.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/core/layers.h"
#include "engine/core/string_format.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/serialize/record.h"
#include "game/race/track/race_track_area_modifier.h"
#include "game/race/track/road_slices_map.h"
#include "tools/trackbake/billboard_nodes.h"
#include "tools/trackbake/obstacle_nodes.h"
#include "tools/trackbake/set_piece_nodes.h"
#include "tools/trackbake/traffic_nodes.h"
#include "tools/trackbake/scenery_placement.h"
#include "tools/trackbake/template_json.h"

namespace trackbake {

using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

// Upper limit in metres for the spacing of the centre line samples. Steps are rounded up per
// segment, so a 10.1 m segment gets 41 steps of about 0.246 m.
constexpr float kFineStep = 0.25f;

// The two vectors run in parallel: same size, distances starting at 0 and never falling. PointAt
// relies on that order for its binary search.
struct CentreLine {
  std::vector<Vector3> points;   // fine samples
  std::vector<float> distances;  // 3D arc length at each sample
};

// Runs from 0 to 1 with zero slope at both ends, which is what makes climbs start and finish level
// and lets neighbouring segments join without a kink in height.
float SmoothStep(float u) { return u * u * (3.0f - 2.0f * u); }

// Walks the segments one after another, carrying position, heading and height from each to the
// next. A bad segment is reported and skipped without moving the pose, so the later ones are still
// checked. The result holds at least the origin, even if no segment is usable.
CentreLine TraceCentreLine(const TrackDescription& description, std::vector<std::string>& problems) {
  CentreLine line;
  Vector3 position = description.origin;
  float heading = description.heading;
  float height = description.origin.y;
  line.points.push_back(position);
  for (size_t s = 0; s < description.segments.size(); ++s) {
    const TrackSegment& segment = description.segments[s];
    // The negated comparison also catches a NaN length, which would pass a plain "length <= 0"
    // test.
    if (!(segment.length > 0.0f) || !std::isfinite(segment.length) || !std::isfinite(segment.turn) ||
        !std::isfinite(segment.climb)) {
      problems.push_back(engine::Format("segment {0} needs a positive length and finite turn and climb", s));
      continue;
    }
    const int steps = std::max(1, Mathf::CeilToInt(segment.length / kFineStep));
    const float step = segment.length / static_cast<float>(steps);
    const float baseHeight = height;
    for (int i = 1; i <= steps; ++i) {
      // The heading in the middle of the step is used, not that at either end, so the chain of
      // chords stays symmetric over the curve. A 90 degree turn in 4 steps uses 11.25, 33.75,
      // 56.25 and 78.75 degrees.
      const float midHeading = (heading + segment.turn * (static_cast<float>(i) - 0.5f) / static_cast<float>(steps)) *
                               Mathf::Deg2Rad;
      // The step is horizontal: a segment's length is measured on the ground plane, and its climb
      // comes on top. Track distances are therefore slightly longer than the summed segment
      // lengths on hills.
      position.x += Mathf::Sin(midHeading) * step;
      position.z += Mathf::Cos(midHeading) * step;
      // Taken from the segment's base height each time instead of being accumulated, so rounding
      // does not build up and the last sample lands on base plus climb.
      position.y = baseHeight + segment.climb * SmoothStep(static_cast<float>(i) / static_cast<float>(steps));
      line.points.push_back(position);
    }
    heading += segment.turn;
    height = baseHeight + segment.climb;
  }
  if (description.looped && line.points.size() > 2) {
    const Vector3 gap = line.points.back() - line.points.front();
    // Whole turns drop out of the comparison: a lap that turns 362 degrees leaves a gap of 2, one
    // that turns -359 leaves 1.
    const float headingGap = std::remainder(heading - description.heading, 360.0f);
    if (gap.Magnitude() > kLoopClosureTolerance || Mathf::Abs(headingGap) > kLoopHeadingTolerance) {
      problems.push_back(engine::Format("the loop does not close: it ends {0} m from its start, turned {1} degrees",
                                        gap.Magnitude(), headingGap));
    }
    // Spread the small gap along the lap so the last point meets the first exactly.
    const float count = static_cast<float>(line.points.size() - 1);
    // The first point moves by nothing and the last by the full gap, so neighbouring samples shift
    // against each other only by gap / count.
    for (size_t i = 0; i < line.points.size(); ++i) line.points[i] -= gap * (static_cast<float>(i) / count);
  }
  // Measured after the loop has been closed, because closing moves the points and so changes the
  // lengths between them.
  line.distances.resize(line.points.size());
  for (size_t i = 1; i < line.points.size(); ++i)
    line.distances[i] = line.distances[i - 1] + Vector3::Distance(line.points[i - 1], line.points[i]);
  return line;
}

// Interpolates between the two samples around a distance, clamping distances outside the line to
// its ends. With samples at 0, 0.25 and 0.5, a distance of 0.3 finds index 2 and blends points 1
// and 2.
Vector3 PointAt(const CentreLine& line, float distance) {
  distance = Mathf::Clamp(distance, 0.0f, line.distances.back());
  const auto upper = std::lower_bound(line.distances.begin(), line.distances.end(), distance);
  if (upper == line.distances.begin()) return line.points.front();
  const size_t i = static_cast<size_t>(upper - line.distances.begin());
  const float t = game::SpanFraction(line.distances[i - 1], line.distances[i], distance);
  return Vector3::LerpUnclamped(line.points[i - 1], line.points[i], t);
}

// Direction of travel, slope included, as the chord from 1 m behind to 1 m ahead. On an open track
// PointAt clamps at the ends, so the chord there shrinks to one side. On a 1000 m loop, distance 0
// uses the points at 999 and 1.
Vector3 ForwardAt(const CentreLine& line, float distance, bool looped) {
  constexpr float kReach = 1.0f;
  const float length = line.distances.back();
  float behind = distance - kReach;
  float ahead = distance + kReach;
  if (looped) {
    if (behind < 0.0f) behind += length;
    if (ahead > length) ahead -= length;
    const Vector3 a = PointAt(line, behind);
    const Vector3 b = PointAt(line, ahead);
    // Across the seam the two reaches wrap; the chord still runs from behind to ahead.
    return (b - a).Normalized();
  }
  return (PointAt(line, ahead) - PointAt(line, behind)).Normalized();
}

// Builds the slice's frame and its lateral points. The up vector is first made perpendicular to
// the forward direction, then turned about it by the banking; a positive angle leans it to the
// right, which lowers the right edge. The forward vector must not be vertical, or no level
// direction is left to start from.
game::RoadSlice MakeSlice(Vector3 centre, Vector3 forward, float width, float bankingDegrees, float distance) {
  game::RoadSlice slice;
  const Vector3 level = (Vector3::up - forward * Vector3::Dot(forward, Vector3::up)).Normalized();
  const Vector3 levelRight = Vector3::Cross(level, forward).Normalized();
  const float bank = bankingDegrees * Mathf::Deg2Rad;
  const Vector3 up = (level * Mathf::Cos(bank) + levelRight * Mathf::Sin(bank)).Normalized();
  const Vector3 right = Vector3::Cross(up, forward).Normalized();
  slice.centerPoint = {centre, up, 0.0f};
  slice.forward = forward;
  slice.right = right;
  slice.width = width;
  slice.distanceFromStart = distance;
  for (int i = 0; i < game::kRoadSlicePointCount; ++i) {
    // Offsets run from the left edge to the right in equal parts: a 12 m road with 7 points gives
    // -6, -4, -2, 0, 2, 4 and 6.
    const float offset = width * (static_cast<float>(i) / static_cast<float>(game::kRoadSlicePointCount - 1) - 0.5f);
    slice.points.push_back({centre + right * offset, up, i == 3 ? 0.0f : offset});
  }
  // Index 3 is the centre point; its position and zero offset are set directly so that they equal
  // centerPoint without rounding.
  slice.points[3].position = centre;
  return slice;
}

// Collects every problem of the description's own values instead of stopping at the first. Range
// tests are written as "not inside the range" so that NaN fails them too.
void CheckDescription(const TrackDescription& description, std::vector<std::string>& problems) {
  static const std::regex kName("[A-Za-z0-9_]+");
  if (!std::regex_match(description.name, kName))
    problems.push_back("the name must be letters, digits and underscores");
  if (description.segments.empty()) problems.push_back("the centre line has no segments");
  if (!(description.sliceSpacing >= 1.0f && description.sliceSpacing <= 10.0f))
    problems.push_back("sliceSpacing must be 1 to 10 metres");
  auto inUnit = [](float v) { return v >= 0.0f && v <= 1.0f; };
  if (!inUnit(description.start) || !inUnit(description.finish))
    problems.push_back("start and finish must be normalized positions (0 to 1)");
  for (const TrackModifier& modifier : description.modifiers) {
    // Equal ends are accepted, so a modifier may cover an empty range.
    if (!inUnit(modifier.from) || !inUnit(modifier.to) || modifier.from > modifier.to)
      problems.push_back(engine::Format("modifier {0} needs 0 <= from <= to <= 1", modifier.type));
    // Keep this list in step with ModifierComponent, which writes parameters according to the same
    // type names.
    if (modifier.type != "ShadowArea" && modifier.type != "RaceTrackBlockRespawnAreaModifier" &&
        modifier.type != "RaceTrackRespawnAreaLateralOffsetModifier")
      problems.push_back(engine::Format("unknown modifier type \"{0}\"", modifier.type));
  }
  CheckScenery(description.scenery, problems);
  const engine::Color& ground = description.groundColor;
  if (!(inUnit(ground.r) && inUnit(ground.g) && inUnit(ground.b)))
    problems.push_back("groundColor needs r, g and b from 0 to 1");
}

}  // namespace

BakeResult BakeTrack(const TrackDescription& description) {
  BakeResult result;
  CheckDescription(description, result.problems);
  // Tracing and slicing depend on these checks: the slice spacing is a divisor further down, so it
  // must be known to be in range.
  if (!result.ok()) return result;
  // Problems found here do not end the bake; slices are still cut from what could be traced, so
  // one run can report more.
  const CentreLine line = TraceCentreLine(description, result.problems);
  const float length = line.distances.back();
  // Reached when every segment was rejected, leaving only the origin.
  if (length <= 0.0f) {
    result.problems.push_back("the centre line has no length");
    return result;
  }
  // Rounded to whole spans so that slices divide the length evenly: 1001 m at a spacing of 4 gives
  // 250 spans of 4.004 m and 251 slices. At least two spans are made, however short the track.
  const int spans = std::max(2, Mathf::RoundToInt(length / description.sliceSpacing));
  for (int k = 0; k <= spans; ++k) {
    const bool seam = description.looped && k == spans;
    // The last slice takes the length itself, not a product that rounding could put just beside
    // it. On a loop it keeps this distance although it stands at the start, so distances go on
    // rising.
    const float distance = k == spans ? length : length * static_cast<float>(k) / static_cast<float>(spans);
    const float at = seam ? 0.0f : distance;  // the loop's last slice repeats the first one's frame
    const float width = SampleProfile(description.widths, distance, description.width);
    if (!(width >= kMinRoadWidth))
      result.problems.push_back(engine::Format("the road is {0} m wide at {1} m; cars need at least {2} m", width,
                                               distance, kMinRoadWidth));
    game::RoadSlice slice = MakeSlice(PointAt(line, at), ForwardAt(line, at, description.looped), width,
                                      SampleProfile(description.banking, seam ? 0.0f : distance, 0.0f), distance);
    result.slices.push_back(std::move(slice));
    // A fault such as a narrow road repeats at slice after slice, so the bake gives up after more
    // than 10 problems and skips the checks below.
    if (result.problems.size() > 10) return result;
  }
  for (std::string& problem : FindCloseSections(result.slices, description.looped))
    result.problems.push_back(std::move(problem));
  CheckObstacles(description, length, result.problems);
  CheckTraffic(description, length, result.problems);
  CheckSetPieces(description, length, result.problems);
  CheckBillboards(description, result.slices, result.problems);
  return result;
}

// Tests each span between two slices as a box and looks for lateral points of distant slices
// inside it. It stops at the first hit, so the list holds one message at most.
std::vector<std::string> FindCloseSections(const std::vector<game::RoadSlice>& slices, bool looped) {
  std::vector<std::string> problems;
  if (slices.size() < 2) return problems;
  const float length = slices.back().distanceFromStart;
  std::vector<game::RoadSliceNative> natives;
  natives.reserve(slices.size());
  for (const game::RoadSlice& slice : slices) natives.push_back(slice.ToNative());
  for (size_t i = 0; i + 1 < natives.size(); ++i) {
    const game::RoadSliceNative& a = natives[i];
    const float span = natives[i + 1].distanceFromStart - a.distanceFromStart;
    const float sideReach = kProjectionSideReach + a.width * 0.5f;
    const float verticalReach = kProjectionVerticalReach + kCarHeight;
    // A cheap distance test before the matrix work. For a 12 m road and 4 m spans this is 9 + 12 +
    // 4 + 40 = 65 m between centres; the 40 m leave room for the other slice's own half width.
    const float nearby = sideReach + verticalReach + span + 40.0f;
    for (size_t j = 0; j < natives.size(); ++j) {
      const game::RoadSliceNative& b = natives[j];
      float apart = Mathf::Abs(a.distanceFromStart - b.distanceFromStart);
      // On a loop the shorter way round counts: on a 1000 m lap, slices at 10 and 990 are 20 m
      // apart, not 980.
      if (looped) apart = Mathf::Min(apart, length - apart);
      // Slices close along the track are close in space as well and would otherwise all be
      // reported.
      if (apart <= kSeparateSectionDistance) continue;
      if ((a.CenterPointPosition() - b.CenterPointPosition()).SqrMagnitude() > nearby * nearby) continue;
      for (int p = 0; p < game::kRoadSlicePointCount; ++p) {
        // In the frame of slice a, x is sideways, y is up from the road and z runs along the span,
        // so the box test becomes plain comparisons. One metre is added at either end of the span.
        const Vector3 q = a.TRSMatrixInverse().MultiplyPoint(b.Point(p).position);
        if (q.z > -1.0f && q.z <= span + 1.0f && Mathf::Abs(q.x) <= sideReach && Mathf::Abs(q.y) <= verticalReach) {
          problems.push_back(engine::Format(
              "the road at {0} m passes within {1} m vertically and {2} m sideways of the road at {3} m; separate "
              "sections need more than {4} m vertically or {5} m plus half the width sideways",
              b.distanceFromStart, Mathf::Abs(q.y), Mathf::Abs(q.x), a.distanceFromStart, verticalReach,
              kProjectionSideReach));
          return problems;
        }
      }
    }
  }
  return problems;
}

namespace {

// Lines both road edges with boxes, each stretched between edge points kSpansPerWall slices apart.
// Needs at least one slice, since the last index is the size minus one.
engine::Json WallNodes(const std::vector<game::RoadSlice>& slices) {
  engine::Json walls = engine::Json::array();
  const size_t last = slices.size() - 1;
  for (const float side : {-1.0f, 1.0f}) {
    const size_t edge = side < 0.0f ? 0 : game::kRoadSlicePointCount - 1;
    // The end index is capped at the last slice, so an odd span left over gets a shorter wall: 5
    // spans give walls over 0-2, 2-4 and 4-5.
    for (size_t k = 0; k < last; k += kSpansPerWall) {
      const game::RoadSlice& a = slices[k];
      const game::RoadSlice& b = slices[std::min(k + kSpansPerWall, last)];
      const Vector3 from = a.points[edge].position;
      const Vector3 to = b.points[edge].position;
      const Vector3 along = to - from;
      const Vector3 up = (a.centerPoint.normal + b.centerPoint.normal).Normalized();
      const Vector3 outward = (a.right + b.right).Normalized() * side;
      // Pushed out by half the thickness so the inner face stands on the road edge, and raised by
      // 4 / 2 - 1 = 1 m, so the wall reaches from 1 m below the road to 3 m above it.
      const Vector3 centre = (from + to) * 0.5f + outward * (kWallThickness * 0.5f) +
                             up * (kWallHeight * 0.5f - kWallDepthBelowRoad);
      engine::Json wall = Pose(Node("Wall"), centre, engine::Quaternion::LookRotation(along, up));
      wall["tag"] = "Wall";
      wall["layer"] = "ObstacleTrigger";
      engine::Json fields = engine::Json::object();
      // The extra half metre makes consecutive walls overlap, which covers the joints where the
      // road bends.
      fields["size"] = Position({kWallThickness, kWallHeight, along.Magnitude() + 0.5f});
      // A wall is an obstacle trigger with no obstacle: the car that enters it hears of it.
      wall["components"] = engine::Json::array(
          {Component("TrackWallVolume", std::move(fields)), Component("ObstacleTrigger", engine::Json::object())});
      walls.push_back(std::move(wall));
    }
  }
  return walls;
}

// Every type gets its range; only the shadow and lateral offset types carry parameters, and the
// colours or offset given for another type are ignored.
engine::Json ModifierComponent(const TrackModifier& modifier, const std::string& id) {
  engine::Json fields = engine::Json::object();
  fields["areaNormalizedRange"] = engine::ToJsonValue(framework::FloatRange(modifier.from, modifier.to));
  if (modifier.type == "ShadowArea") {
    game::ShadowAreaParameters parameters;
    parameters.starColor = modifier.startColor;
    parameters.endColor = modifier.endColor;
    parameters.shadowFaloffCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    fields["m_Parameters"] = engine::ToJsonValue(parameters);
  } else if (modifier.type == "RaceTrackRespawnAreaLateralOffsetModifier") {
    game::LateralOffsetParameters parameters;
    parameters.lateralOffset = modifier.lateralOffset;
    fields["m_Parameters"] = engine::ToJsonValue(parameters);
  }
  return Component(modifier.type, std::move(fields), id);
}

// Takes the pose from the road at the placement's distance. Height is measured along the road's
// normal, so on a banked stretch a raised object leans with the road.
engine::Json PlacementNode(const TrackPlacement& placement, const game::RoadSlicesMap& map) {
  const game::RoadSliceNative slice = map.EvaluateByDistance(placement.at);
  const Vector3 position =
      slice.GetRoadSlicePointByLateralOffset(placement.lateral).position + slice.Normal() * placement.height;
  engine::Json node = Pose(Node(placement.name), position, slice.Rotation());
  if (!placement.id.empty()) node["id"] = placement.id;
  node["tag"] = placement.tag;
  node["layer"] = placement.layer;
  node["components"] = placement.components;
  engine::Json children = placement.children;
  // Waypoints are children, so their pose is written relative to the placement.
  const engine::Quaternion toLocal = engine::Quaternion::Inverse(slice.Rotation());
  for (size_t i = 0; i < placement.points.size(); ++i) {
    const TrackPlacementPoint& waypoint = placement.points[i];
    const game::RoadSliceNative at = map.EvaluateByDistance(waypoint.at);
    const Vector3 world = at.GetRoadSlicePointByLateralOffset(waypoint.lateral).position;
    // The offset is turned back by the parent's rotation: with the parent facing +x, a waypoint 10
    // m further along +x becomes (0, 0, 10). The parent's height is part of the subtraction, so
    // waypoints of a raised placement still lie on the road.
    children.push_back(
        Pose(Node(engine::Format("Point_{0}", i)), toLocal * (world - position), toLocal * at.Rotation()));
  }
  if (!children.empty()) node["children"] = std::move(children);
  return node;
}

// Scenery positions come from PlaceScenery, which is handed the circles to keep clear. Pieces are
// turned by yaw alone and stand upright whatever the slope or banking beside them.
engine::Json SceneryNode(const TrackDescription& description, const std::vector<game::RoadSlice>& slices,
                         const std::vector<KeptClearCircle>& keptClear) {
  engine::Json scenery = Node("Scenery");
  scenery["layer"] = "Scenery";
  game::SceneryGround ground;
  ground.color = description.groundColor;
  engine::Json groundComponent = Component("SceneryGround", engine::ToJsonValue(ground));
  groundComponent["enabled"] = false;
  scenery["components"] = engine::Json::array({std::move(groundComponent)});
  scenery["children"] = engine::Json::array();
  for (const SceneryPlacement& placement : PlaceScenery(description.scenery, slices, description.looped, keptClear)) {
    const game::SceneryKindInfo& info = *game::FindSceneryKind(placement.kind);
    engine::Json piece = Pose(Node(std::string(info.name)), placement.position,
                              engine::Quaternion::Euler(0.0f, placement.yaw, 0.0f));
    piece["layer"] = "Scenery";
    game::SceneryPiece fields;  // written through its own field list, so the names cannot drift
    fields.kind = placement.kind;
    fields.variant = placement.variant;
    fields.color = placement.color;
    fields.scale = placement.scale;
    engine::Json component = Component("SceneryPiece", engine::ToJsonValue(fields));
    component["enabled"] = false;
    piece["components"] = engine::Json::array({std::move(component)});
    scenery["children"].push_back(std::move(piece));
  }
  return scenery;
}

// The race camera's draw distance of every layer on this level: all 32 set, the scenery's from the
// track's description, the rest at the common distance.
engine::Json CullingComponent(const TrackDescription& description) {
  engine::Json layers = engine::Json::array();
  // One entry per layer in index order, whatever its name, so positions in the array match layer
  // numbers.
  for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) {
    const std::string_view name = engine::LayerMask::LayerToName(layer);
    engine::Json info = engine::Json::object();
    info["LayerName"] = std::string(name);
    // Only the scenery layer opts out of the default. With common 600 and scenery 300 it gets
    // false and 300, every other layer true and 600.
    info["UseDefaultCullDistance"] = name != "Scenery";
    info["CullDistance"] = Number(name == "Scenery" ? description.culling.scenery : description.culling.common);
    layers.push_back(std::move(info));
  }
  engine::Json fields = engine::Json::object();
  fields["DefaultCullDistance"] = Number(description.culling.common);
  fields["DistanceMultiplier"] = Number(1.0f);
  fields["UseSphericalCulling"] = true;
  fields["LayerCullInfoArray"] = std::move(layers);
  return Component("PerLayerCullingConfig", std::move(fields));
}

}  // namespace

// Assembles the level root from slices that passed BakeTrack.
engine::Json WriteLevelTemplate(const TrackDescription& description, std::vector<game::RoadSlice>& slices) {
  engine::Json root = Node(description.name);

  engine::Json modifierIds = engine::Json::array();
  engine::Json modifierComponents = engine::Json::array();
  for (size_t i = 0; i < description.modifiers.size(); ++i) {
    // The same id goes into the config's list and onto the component, and this is what ties the
    // two together, as the components sit on a separate child node.
    const std::string id = engine::Format("modifier_{0}", i);
    modifierIds.push_back(id);
    modifierComponents.push_back(ModifierComponent(description.modifiers[i], id));
  }
  engine::Json config = engine::Json::object();
  config["normalizedTrackStartPoint"] = Number(description.start);
  config["normalizedTrackFinishPoint"] = Number(description.finish);
  config["raceTrackAreaModifiers"] = std::move(modifierIds);
  config["m_RaceTrackIsLooped"] = description.looped;
  config["m_MergeStartWithFinish"] = description.mergeStartWithFinish;
  engine::Json sliceArray;
  engine::JsonCodec<std::vector<game::RoadSlice>>::Write(sliceArray, slices);
  config["roadSlices"] = std::move(sliceArray);
  root["components"] = engine::Json::array({Component("LevelPrefabConfig", std::move(config)), CullingComponent(description)});

  engine::Json road = Node("Road");
  road["layer"] = "Road";
  road["components"] = engine::Json::array({Component("RoadSurface", engine::Json::object())});

  engine::Json walls = Node("Walls");
  walls["children"] = WallNodes(slices);

  engine::Json modifiers = Node("TrackAreaModifiers");
  modifiers["components"] = std::move(modifierComponents);

  // One map serves all the nodes below, so everything placed by track distance is measured on the
  // same slices that the config stores.
  game::RoadSlicesMap map(slices, {}, description.looped, true);
  engine::Json placements = Node("Placements");
  placements["children"] = engine::Json::array();
  for (const TrackPlacement& placement : description.placements)
    placements["children"].push_back(PlacementNode(placement, map));

  // The billboard footprints are handed to the scenery so that its pieces can be kept off the
  // boards.
  root["children"] = engine::Json::array({std::move(road), std::move(walls), std::move(modifiers), std::move(placements),
                                          SceneryNode(description, slices, BillboardFootprints(description, map)),
                                          ObstaclesNode(description, map), TrafficNode(description, map),
                                          SetPiecesNode(description, map), BillboardsNode(description, map),
                                          StartLightNode(description, map, map.TrackLength())});
  engine::Json level = engine::Json::object();
  level["template"] = std::move(root);
  return level;
}

}  // namespace trackbake
