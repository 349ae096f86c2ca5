/*
 * Checks a description's billboards, lists the ground that scenery must leave free for them, and
 * writes them as template nodes. All three jobs place a board through PoseOf, so the spot that was
 * checked is also the spot that is reserved and baked. Only CheckBillboards tests the fields: the
 * other two use them as they are, so it has to pass first. In the baked nodes the components find
 * each other by string ids built from the billboard's index.
 */
#include "tools/trackbake/billboard_nodes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/string_format.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "sdk/ingame_ads/advert_pictures.h"
#include "tools/trackbake/obstacle_nodes.h"
#include "tools/trackbake/template_json.h"

namespace trackbake {
namespace {

using engine::Vector3;
namespace Mathf = engine::Mathf;

constexpr float kPostSink = 1.0f;  // below the road edge, so the posts reach the ground beside it
// From each end of the board to the middle of its post: the posts stand at 4 - 0.6 = 3.4 m either
// side of the centre.
constexpr float kPostInset = 0.6f;
constexpr float kFrameBorder = 0.2f;
constexpr float kFrameDepth = 0.3f;
const engine::Color kPostColor{0.45f, 0.46f, 0.5f, 1.0f};
const engine::Color kFrameColor{0.22f, 0.23f, 0.26f, 1.0f};

// A billboard's place: the board's middle at the height of the road edge, its face towards the
// cars that come.
struct BoardPose {
  Vector3 position;
  Vector3 face;    // horizontal, towards the cars
  Vector3 across;  // horizontal, along the board
  Vector3 ahead;   // horizontal, the way the cars go
};

// The sign that carries a point outwards along the road's right vector. Any text but "right" and
// "left" gives 0, which CheckBillboards reports as a bad side.
float SideOf(const TrackBillboard& billboard) {
  return billboard.side == "right" ? 1.0f : billboard.side == "left" ? -1.0f : 0.0f;
}

BoardPose PoseOf(const TrackBillboard& billboard, const game::RoadSlicesMap& map) {
  const game::RoadSliceNative slice = map.EvaluateByDistance(billboard.at);
  const float side = SideOf(billboard);
  // Slope and banking are dropped from both axes, so a board beside a tilted road still stands
  // upright. Only its height follows the road, through the edge point below.
  const Vector3 forward = Vector3{slice.Forward().x, 0.0f, slice.Forward().z}.Normalized();
  const Vector3 right = Vector3{slice.Right().x, 0.0f, slice.Right().z}.Normalized();
  // At 0 degrees the board looks straight back at the cars. At 30 degrees on the right side the
  // face is 0.87 back and 0.5 to the left, towards the road; `side` mirrors this for the left.
  const float turn = billboard.facing * Mathf::Deg2Rad;
  BoardPose pose;
  pose.ahead = forward;
  // Turned by `facing` from straight back along the road towards the road.
  pose.face = (-forward * Mathf::Cos(turn) - right * (side * Mathf::Sin(turn))).Normalized();
  pose.across = Vector3::Cross(Vector3::up, pose.face).Normalized();
  // The slice's first point is the left edge of the road and its last the right edge.
  const Vector3 edge = slice.Point(side < 0.0f ? 0 : game::kRoadSlicePointCount - 1).position;
  // The offset runs from the road edge to the board's near end, so half the board's sideways reach
  // is added to get its middle. With offset 3 that is 3 + 4 = 7 m when facing is 0, and 3 + 4 *
  // 0.5 = 5 m at 60 degrees.
  pose.position = edge + right * (side * (billboard.offset + kBoardWidth * 0.5f * Mathf::Cos(turn)));
  return pose;
}

// Both ends are allowed. NaN fails both comparisons and so counts as outside, which rejects a NaN
// `facing`, a field the missing list does not cover.
bool Between(float value, float low, float high) { return value >= low && value <= high; }

engine::Json LookNode(const char* name, Vector3 position, game::ObstacleShape shape, Vector3 size, engine::Color color) {
  engine::Json node = Pose(Node(name), position, engine::Quaternion::identity);
  node["components"] = engine::Json::array({Look(shape, size, color)});
  return node;
}

// The board is centred on its node, so the node is raised by half the board: with height 2 it sits
// at 4 m and the board spans 2 to 6 m. The advert and the fixed picture both come from here and so
// coincide exactly.
engine::Json BoardNode(const char* name, const std::string& rendererId, float height) {
  engine::Json board = Pose(Node(name), {0.0f, height + kBoardHeight * 0.5f, 0.0f}, engine::Quaternion::identity);
  board["scale"] = Position({kBoardWidth, kBoardHeight, 1.0f});
  board["components"] = engine::Json::array({Component("MeshRenderer", engine::Json::object(), rendererId)});
  return board;
}

}  // namespace

// Works in stages for each billboard: missing fields, then ranges and names, then the distance to
// the road. A later stage runs only when the earlier ones found nothing, because it computes with
// their values.
void CheckBillboards(const TrackDescription& description, const std::vector<game::RoadSlice>& slices,
                     std::vector<std::string>& problems) {
  // Fewer than two slices make no stretch of road to measure against, so nothing is reported then.
  if (description.billboards.empty() || slices.size() < 2) return;
  // The caller's slices are const, so the map is built over a local copy that lives as long as the
  // map.
  std::vector<game::RoadSlice> copy = slices;
  const game::RoadSlicesMap map(copy, {}, description.looped, true);
  const RoadFootprint road(slices);
  const float length = map.TrackLength();
  for (size_t i = 0; i < description.billboards.size(); ++i) {
    const TrackBillboard& billboard = description.billboards[i];
    std::vector<std::string> missing;
    // NaN and the empty string mark a field that was not given. `facing` is not asked for here,
    // only checked for its range.
    if (std::isnan(billboard.at)) missing.push_back("at");
    if (billboard.side.empty()) missing.push_back("side");
    if (std::isnan(billboard.offset)) missing.push_back("offset");
    if (std::isnan(billboard.height)) missing.push_back("height");
    if (billboard.advert.empty()) missing.push_back("advert");
    if (!missing.empty()) {
      std::string names;
      for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
      problems.push_back(engine::Format("billboard {0}: missing {1}", i, names));
      continue;
    }
    // Remembers the count so that the test below can tell whether this billboard added a problem;
    // earlier billboards' problems do not matter.
    const size_t before = problems.size();
    if (SideOf(billboard) == 0.0f)
      problems.push_back(engine::Format("billboard {0}: side must be \"left\" or \"right\", not \"{1}\"", i, billboard.side));
    if (!Between(billboard.at, 0.0f, length))
      problems.push_back(engine::Format("billboard {0}: at {1} m is off the {2} m track", i, billboard.at, length));
    if (!Between(billboard.offset, kMinBillboardOffset, kMaxBillboardOffset))
      problems.push_back(engine::Format("billboard {0}: offset must be {1} to {2} m past the road edge", i,
                                        kMinBillboardOffset, kMaxBillboardOffset));
    if (!Between(billboard.height, kMinBillboardHeight, kMaxBillboardHeight))
      problems.push_back(engine::Format("billboard {0}: height must be {1} to {2} m", i, kMinBillboardHeight,
                                        kMaxBillboardHeight));
    if (!Between(billboard.facing, 0.0f, kMaxBillboardFacing))
      problems.push_back(engine::Format("billboard {0}: facing must be 0 to {1} degrees", i, kMaxBillboardFacing));
    if (std::find(sdk::ingame_ads::kAdvertPictureNames.begin(), sdk::ingame_ads::kAdvertPictureNames.end(),
                  billboard.advert) == sdk::ingame_ads::kAdvertPictureNames.end())
      problems.push_back(engine::Format("billboard {0}: unknown advert \"{1}\"", i, billboard.advert));
    // PoseOf needs a distance on the track and a real side, so a billboard with any problem is not
    // placed.
    if (problems.size() != before) continue;
    const BoardPose pose = PoseOf(billboard, map);
    // Tests the two ends and the middle, 4 m apart. One point too close is enough, and the break
    // keeps it to one message per board.
    for (const float along : {-0.5f, 0.0f, 0.5f}) {
      if (road.IsClear(pose.position + pose.across * (along * kBoardWidth), kBillboardRoadClearance)) continue;
      problems.push_back(engine::Format("billboard {0}: stands within {1} m of the road", i, kBillboardRoadClearance));
      break;
    }
  }
}

std::vector<KeptClearCircle> BillboardFootprints(const TrackDescription& description, const game::RoadSlicesMap& map) {
  std::vector<KeptClearCircle> footprints;
  // Half the board and 2 m to spare: 6 m.
  constexpr float kRadius = kBoardWidth * 0.5f + 2.0f;
  constexpr int kCircles = 4;  // the board and the 24 m of ground before it
  for (const TrackBillboard& billboard : description.billboards) {
    const BoardPose pose = PoseOf(billboard, map);
    // The circles step back against the driving direction, 6 * 1.3 = 7.8 m at a time, to 0, 7.8,
    // 15.6 and 23.4 m. The step is less than two radii, so neighbours overlap and leave no gap on
    // the line.
    for (int k = 0; k < kCircles; ++k)
      footprints.push_back({pose.position - pose.ahead * (static_cast<float>(k) * kRadius * 1.3f), kRadius});
  }
  return footprints;
}

engine::Json BillboardsNode(const TrackDescription& description, const game::RoadSlicesMap& map) {
  engine::Json node = Node("Billboards");
  engine::Json children = engine::Json::array();
  for (size_t i = 0; i < description.billboards.size(); ++i) {
    const TrackBillboard& billboard = description.billboards[i];
    const BoardPose pose = PoseOf(billboard, map);
    // Start of every id in this billboard. The index keeps ids apart even when two entries show
    // the same advert.
    const std::string prefix = engine::Format("billboard_{0}", i);
    // The root turns to `face`, so children are placed in the board's own axes: x along it, y up
    // and z towards the cars.
    engine::Json root = Pose(Node(engine::Format("Billboard_{0}", i)), pose.position,
                             engine::Quaternion::LookRotation(pose.face, Vector3::up));
    engine::Json texture = engine::Json::object();
    texture["targetRenderer"] = prefix + "_advert";
    texture["advert"] = billboard.advert;
    engine::Json handler = engine::Json::object();
    // These values must match the ids given to the two components and two board nodes below;
    // change a suffix in both places.
    handler["animTexture"] = prefix + "_texture";
    handler["animTextureStats"] = prefix + "_stats";
    handler["fallbackMeshRend"] = prefix + "_fixed";
    handler["adMeshRend"] = prefix + "_advert";
    root["components"] = engine::Json::array({Component("AdAnimatedTexture", std::move(texture), prefix + "_texture"),
                                              Component("AdStatsOverlay", engine::Json::object(), prefix + "_stats"),
                                              Component("InGameAdTextureHandler", std::move(handler))});
    // Nothing stands behind the board: the depth buffer cannot keep two faces a few centimetres
    // apart at a hundred metres. The posts end under the frame, and the frame is four strips round it.
    const float postX = kBoardWidth * 0.5f - kPostInset;
    // The lower edge of the frame, where the posts end: 1.8 m for a height of 2.
    const float bottom = billboard.height - kFrameBorder;
    // The post starts kPostSink below the root and is longer by that much: 2.8 m for a height of
    // 2, from -1 to 1.8.
    const Vector3 postSize{0.35f, kPostSink + bottom, 0.35f};
    // The rails are 8.4 m wide and fill the corners, so the stiles need only the board's own
    // height and no strips overlap.
    const Vector3 rail{kBoardWidth + 2.0f * kFrameBorder, kFrameBorder, kFrameDepth};
    const Vector3 stile{kFrameBorder, kBoardHeight, kFrameDepth};
    // Middle of a 0.2 m stile whose inner side touches the board's end: 4.1 m out, reaching from
    // 4.0 to 4.2.
    const float stileX = (kBoardWidth + kFrameBorder) * 0.5f;
    root["children"] = engine::Json::array(
        {LookNode("PostLeft", {-postX, -kPostSink, 0.0f}, game::ObstacleShape::Post, postSize, kPostColor),
         LookNode("PostRight", {postX, -kPostSink, 0.0f}, game::ObstacleShape::Post, postSize, kPostColor),
         LookNode("FrameBottom", {0.0f, bottom, 0.0f}, game::ObstacleShape::Box, rail, kFrameColor),
         LookNode("FrameTop", {0.0f, billboard.height + kBoardHeight, 0.0f}, game::ObstacleShape::Box, rail, kFrameColor),
         LookNode("FrameLeft", {-stileX, billboard.height, 0.0f}, game::ObstacleShape::Box, stile, kFrameColor),
         LookNode("FrameRight", {stileX, billboard.height, 0.0f}, game::ObstacleShape::Box, stile, kFrameColor),
         BoardNode("Advert", prefix + "_advert", billboard.height), BoardNode("Fixed", prefix + "_fixed", billboard.height)});
    children.push_back(std::move(root));
  }
  node["children"] = std::move(children);
  return node;
}

}  // namespace trackbake
