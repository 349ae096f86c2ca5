#pragma once
// A track description (content/tracks/<name>.json): the centre line as a chain of segments from a
// start pose, width and banking along it, the loop flag, start and finish, and what stands on the
// track by track distance, the scenery beside it and the colour of the ground under it. The format is
// described in docs/tracks.md.
#include <limits>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/serialize/json_text.h"
#include "game/race/track/scenery_ground.h"

namespace trackbake {

// A piece of centre line: `length` metres that turn by `turn` degrees (positive to the right) at an
// even rate and rise by `climb` metres with level ends.
struct TrackSegment {
  float length = 0.0f;
  float turn = 0.0f;
  float climb = 0.0f;
  template <class V>
  void visit(V& v) {
    v("length", length);
    v("turn", turn);
    v("climb", climb);
  }
};

// A value at a track distance; between keys the value runs linearly, beyond them it holds.
struct TrackProfileKey {
  float at = 0.0f;
  float value = 0.0f;
  template <class V>
  void visit(V& v) {
    v("at", at);
    v("value", value);
  }
};

// A track-range modifier over normalized positions `from`..`to`.
struct TrackModifier {
  std::string type;  // "ShadowArea", "RaceTrackBlockRespawnAreaModifier", "RaceTrackRespawnAreaLateralOffsetModifier"
  float from = 0.0f;
  float to = 0.0f;
  float lateralOffset = 0.0f;
  engine::Color startColor = engine::Color::white;
  engine::Color endColor = engine::Color::white;
  template <class V>
  void visit(V& v) {
    v("type", type);
    v("from", from);
    v("to", to);
    v("lateralOffset", lateralOffset);
    v("startColor", startColor);
    v("endColor", endColor);
  }
};

// An object standing at a track distance and lateral offset, `height` metres above the road,
// turned with the road: obstacles, set pieces, scenery, traffic routes. Its components and children
// are template nodes as they stand (docs/data.md); `points` become children at their own track
// positions (route waypoints).
struct TrackPlacementPoint {
  float at = 0.0f;
  float lateral = 0.0f;
  template <class V>
  void visit(V& v) {
    v("at", at);
    v("lateral", lateral);
  }
};

struct TrackPlacement {
  std::string name = "Placement";
  std::string id;
  float at = 0.0f;
  float lateral = 0.0f;
  float height = 0.0f;
  std::string tag = "Untagged";
  std::string layer = "Default";
  engine::Json components = engine::Json::array();
  engine::Json children = engine::Json::array();
  std::vector<TrackPlacementPoint> points;
  template <class V>
  void visit(V& v) {
    v("name", name);
    v("id", id);
    v("at", at);
    v("lateral", lateral);
    v("height", height);
    v("tag", tag);
    v("layer", layer);
    v("components", components);
    v("children", children);
    v("points", points);
  }
};

// A thing of a baker's table at a track distance and lateral offset on the road.
struct TrackSpot {
  std::string kind;
  float at = 0.0f;
  float lateral = 0.0f;
  template <class V>
  void visit(V& v) {
    v("kind", kind);
    v("at", at);
    v("lateral", lateral);
  }
};

// An obstacle on the road (docs/obstacles.md), the offset that of its centre: "Barrier", "Cones",
// "Crate", "Rolling", "Swinging". Rolling and swinging hazards get a warning sign and triggers ahead.
using TrackObstacle = TrackSpot;

// Traffic on the road: `vehicles` vehicles of `kind` ("Car", "Van", "Truck") spread along a route
// from `from` to `to` metres of track, `lateral` metres right of the centre, driving the race's way
// at `speed` m/s once the race starts. At the route's end a vehicle starts again at its beginning.
struct TrackTraffic {
  std::string kind = "Car";
  float from = 0.0f;
  float to = 0.0f;
  float lateral = 0.0f;
  float speed = 12.0f;
  int vehicles = 2;
  template <class V>
  void visit(V& v) {
    v("kind", kind);
    v("from", from);
    v("to", to);
    v("lateral", lateral);
    v("speed", speed);
    v("vehicles", vehicles);
  }
};

// A set piece beside the road (docs/set_pieces.md), the spot the one it acts on: "Cannon",
// "IceBlock", "Magnet", "Blast". Its machine stands beyond the road's edge on that side.
using TrackSetPiece = TrackSpot;

// A billboard beside the road (docs/progression.md): its board `offset` metres past the road edge on
// `side` ("left", "right") at track distance `at`, its lower edge `height` metres above the road
// edge, facing the cars that come, turned `facing` degrees towards the road. `advert` names the
// picture it shows. Fields without a default must be given.
struct TrackBillboard {
  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
  float at = kUnset;
  std::string side;
  float offset = kUnset;
  float height = kUnset;
  float facing = 15.0f;
  std::string advert;
  template <class V>
  void visit(V& v) {
    v("at", at);
    v("side", side);
    v("offset", offset);
    v("height", height);
    v("facing", facing);
    v("advert", advert);
  }
};

// One kind of a scenery set: drawn by `weight` against the set's other kinds, one of `variants` (none:
// any shape of the kind) and one of `colors` (none: the shape's own colours) per piece, a scale
// between `minScale` and `maxScale`.
struct SceneryKindDescription {
  std::string kind;  // "Tree", "Rock", "Building", "Barrier"
  float weight = 1.0f;
  std::vector<int> variants;
  std::vector<engine::Color> colors;
  float minScale = 1.0f;
  float maxScale = 1.0f;
  template <class V>
  void visit(V& v) {
    v("kind", kind);
    v("weight", weight);
    v("variants", variants);
    v("colors", colors);
    v("minScale", minScale);
    v("maxScale", maxScale);
  }
};

// Scenery scattered along both sides of the road: about `density` pieces per 100 m of track, each
// standing `near` to `far` metres beyond the road edge. `seed` fixes the layout.
struct ScenerySet {
  int seed = 1;
  float density = 0.0f;
  float near = 6.0f;
  float far = 40.0f;
  std::vector<SceneryKindDescription> kinds;
  template <class V>
  void visit(V& v) {
    v("seed", seed);
    v("density", density);
    v("near", near);
    v("far", far);
    v("kinds", kinds);
  }
};

// The race camera's draw distances on the level, metres: the scenery's and every other layer's.
struct TrackCulling {
  float common = 600.0f;
  float scenery = 600.0f;
  template <class V>
  void visit(V& v) {
    v("common", common);
    v("scenery", scenery);
  }
};

struct TrackDescription {
  std::string name;
  bool looped = false;
  engine::Vector3 origin;
  float heading = 0.0f;  // degrees from +z towards +x
  float width = 12.0f;
  float sliceSpacing = 4.0f;
  float start = 0.0f;
  float finish = 1.0f;
  bool mergeStartWithFinish = false;
  std::vector<TrackSegment> segments;
  std::vector<TrackProfileKey> widths;   // metres
  std::vector<TrackProfileKey> banking;  // degrees, positive lowers the right edge
  std::vector<TrackModifier> modifiers;
  std::vector<TrackPlacement> placements;
  std::vector<TrackObstacle> obstacles;
  std::vector<TrackTraffic> traffic;
  std::vector<TrackSetPiece> setPieces;
  std::vector<TrackBillboard> billboards;
  std::vector<ScenerySet> scenery;
  // The terrain under the level, as the game's dressing builds it.
  engine::Color groundColor = game::SceneryGround::kDefaultColor;
  TrackCulling culling;
  template <class V>
  void visit(V& v) {
    v("name", name);
    v("looped", looped);
    v("origin", origin);
    v("heading", heading);
    v("width", width);
    v("sliceSpacing", sliceSpacing);
    v("start", start);
    v("finish", finish);
    v("mergeStartWithFinish", mergeStartWithFinish);
    v("segments", segments);
    v("widths", widths);
    v("banking", banking);
    v("modifiers", modifiers);
    v("placements", placements);
    v("obstacles", obstacles);
    v("traffic", traffic);
    v("setPieces", setPieces);
    v("billboards", billboards);
    v("scenery", scenery);
    v("groundColor", groundColor);
    v("culling", culling);
  }
};

// The value of a profile at a track distance, or `fallback` without keys.
float SampleProfile(const std::vector<TrackProfileKey>& keys, float at, float fallback);

}  // namespace trackbake
