// Billboards in the baked level: entries refused for missing fields, distances off the track and
// boards too near the road, and the nodes a good one bakes into (wired by id, facing the cars that
// come, beyond the road's edge, with the scenery kept off it).
#include "tools/trackbake/billboard_nodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/serialize/record.h"
#include "tests/tools/trackbake/bake_test_support.h"
#include "tools/trackbake/track_baker.h"

namespace {

using trackbake::TrackBillboard;
using trackbake::TrackDescription;
using trackbake::test::Mentions;
using trackbake::test::Straight;

// A board that passes every check on the 1000 m straight. Tests change one field at a time, so a
// refusal can be traced to that field.
TrackBillboard Good() {
  TrackBillboard billboard;
  billboard.at = 400.0f;
  billboard.side = "right";
  billboard.offset = 5.0f;
  billboard.height = 2.5f;
  billboard.facing = 20.0f;
  billboard.advert = "Fuel";
  return billboard;
}

// Searches direct children and gives the first with that name, or null. The pointer leads into
// `node`'s own tree, so that JSON must outlive it and stay unchanged.
const engine::Json* Child(const engine::Json& node, std::string_view name) {
  if (!node.contains("children")) return nullptr;
  for (const engine::Json& child : node.at("children"))
    if (child.at("name") == name) return &child;
  return nullptr;
}

// Gives the first component of the type. Unlike Child, it needs the list to be there, as `at`
// throws on a missing key.
const engine::Json* ComponentOf(const engine::Json& node, std::string_view type) {
  for (const engine::Json& component : node.at("components"))
    if (component.at("type") == type) return &component;
  return nullptr;
}

TEST(BillboardNodesTest, ReadsAnEntryAndRefusesMissingFieldsAndBadPlaces) {
  TrackDescription read;
  ASSERT_TRUE(engine::FromJson(R"({"name":"Test","segments":[{"length":1000}],"billboards":[
      {"at":400,"side":"left","offset":4,"height":3,"advert":"Soda"},{"side":"right","advert":"Fuel"}]})", read));
  ASSERT_EQ(read.billboards.size(), 2u);
  EXPECT_EQ(read.billboards[0].side, "left");
  EXPECT_EQ(read.billboards[0].facing, 15.0f) << "the one field with a default";
  // The index counts from 0, so this is the second entry, and one message names all three missing
  // fields.
  EXPECT_TRUE(Mentions(trackbake::BakeTrack(read), "billboard 1: missing at, offset, height"));

  struct Case {
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(TrackBillboard&);
    const char* problem;
  };
  const Case cases[] = {
      {[](TrackBillboard& b) { b.advert.clear(); }, "billboard 0: missing advert"},
      {[](TrackBillboard& b) { b.side.clear(); }, "billboard 0: missing side"},
      {[](TrackBillboard& b) { b.side = "above"; }, "side must be \"left\" or \"right\", not \"above\""},
      {[](TrackBillboard& b) { b.at = -5.0f; }, "at -5 m is off the 1000 m track"},
      {[](TrackBillboard& b) { b.at = 1200.0f; }, "at 1200 m is off the 1000 m track"},
      {[](TrackBillboard& b) { b.offset = 1.0f; }, "offset must be 3 to 40 m past the road edge"},
      {[](TrackBillboard& b) { b.offset = 60.0f; }, "offset must be 3 to 40 m past the road edge"},
      {[](TrackBillboard& b) { b.height = 12.0f; }, "height must be 0.5 to 8 m"},
      {[](TrackBillboard& b) { b.facing = -10.0f; }, "facing must be 0 to 60 degrees"},
      {[](TrackBillboard& b) { b.advert = "Casino"; }, "unknown advert \"Casino\""},
  };
  for (const Case& c : cases) {
    // Track and board are rebuilt for every case, so one case's bad value can't cause the next
    // one's problem.
    TrackDescription description = Straight();
    TrackBillboard billboard = Good();
    c.change(billboard);
    description.billboards = {billboard};
    EXPECT_TRUE(Mentions(trackbake::BakeTrack(description), c.problem)) << c.problem;
  }
  // The control: the unchanged board bakes without problems, so the refusals above come from the
  // changes.
  TrackDescription fine = Straight();
  fine.billboards = {Good()};
  EXPECT_TRUE(trackbake::BakeTrack(fine).ok());
}

TEST(BillboardNodesTest, RefusesABoardStandingOverAnotherStretchOfRoad) {
  // A hairpin: the road comes back 22 m to the right of itself, so a board 5 m past the right edge
  // of the first leg would stand on the second.
  TrackDescription hairpin = Straight();
  hairpin.segments = {{300.0f}, {34.6f, 180.0f}, {300.0f}};
  TrackBillboard billboard = Good();
  // Halfway along the first leg, well away from the bend.
  billboard.at = 150.0f;
  hairpin.billboards = {billboard};
  EXPECT_TRUE(Mentions(trackbake::BakeTrack(hairpin), "billboard 0: stands within 2.5 m of the road"));
  // The same board on the outer side has no second leg behind it, which shows that the side alone
  // made the difference.
  hairpin.billboards[0].side = "left";
  EXPECT_TRUE(trackbake::BakeTrack(hairpin).ok());
}

TEST(BillboardNodesTest, BakesABoardFacingTheCarsBeyondTheEdgeWithItsAdvertComponents) {
  TrackDescription description = Straight();
  // Differs from the right board in side, facing and advert, so mixing up the two entries shows in
  // the checks below.
  TrackBillboard left = Good();
  left.side = "left";
  left.facing = 0.0f;
  left.advert = "Tyres";
  description.billboards = {Good(), left};
  // Dense scenery from 0 to 30 m, a band that takes in the boards' places. Sparse or distant trees
  // could miss the boards by luck and prove nothing.
  trackbake::ScenerySet trees;
  trees.seed = 7;
  trees.density = 40.0f;
  trees.near = 0.0f;
  trees.far = 30.0f;
  trees.kinds.resize(1);
  trees.kinds[0].kind = "Tree";
  description.scenery = {trees};
  trackbake::BakeResult baked = trackbake::BakeTrack(description);
  ASSERT_TRUE(baked.ok());
  const engine::Json level = trackbake::WriteLevelTemplate(description, baked.slices);
  const engine::Json* billboards = Child(level.at("template"), "Billboards");
  ASSERT_NE(billboards, nullptr);
  ASSERT_EQ(billboards->at("children").size(), 2u);

  const engine::Json& right = billboards->at("children")[0];
  EXPECT_EQ(right.at("name"), "Billboard_0");
  const float x = right.at("position").at("x").get<float>();
  // The position is the board's centre. Its half width of 4 m covers 4 * cos(20°) = 3.76 m across
  // the road when turned, so with the edge at 6 m and the offset of 5 m the centre lies at about
  // 14.76 m.
  EXPECT_GT(x - 4.0f * std::cos(20.0f * engine::Mathf::Deg2Rad), 6.0f + 5.0f - 0.01f) << "its near end 5 m past the edge";
  EXPECT_NEAR(right.at("position").at("z").get<float>(), 400.0f, 0.01f);
  engine::Quaternion rotation;
  ASSERT_TRUE(engine::FromJsonValue(right.at("rotation"), rotation));
  const engine::Vector3 face = rotation * engine::Vector3::forward;
  // The straight runs along +z, so a board that faces the oncoming cars looks towards -z, here by
  // cos(20°) = 0.94.
  EXPECT_NEAR(face.z, -std::cos(20.0f * engine::Mathf::Deg2Rad), 1e-3f) << "towards the cars that come";
  // The right board stands at positive x, so the road lies towards negative x.
  EXPECT_LT(face.x, 0.0f) << "turned towards the road";

  const engine::Json& texture = *ComponentOf(right, "AdAnimatedTexture");
  EXPECT_EQ(texture.at("fields").at("advert"), "Fuel");
  const engine::Json& handler = ComponentOf(right, "InGameAdTextureHandler")->at("fields");
  // References between components are stored as ids, so wiring is checked by comparing an id field
  // with the target's `id`.
  EXPECT_EQ(handler.at("animTexture"), texture.at("id"));
  EXPECT_EQ(handler.at("animTextureStats"), ComponentOf(right, "AdStatsOverlay")->at("id"));
  // The handler and the animated texture must name the same renderer. The check on the Advert
  // child below shows that it is that child's.
  EXPECT_EQ(handler.at("adMeshRend"), texture.at("fields").at("targetRenderer"));
  const engine::Json* advert = Child(right, "Advert");
  const engine::Json* fixed = Child(right, "Fixed");
  ASSERT_TRUE(advert != nullptr && fixed != nullptr);
  EXPECT_EQ(ComponentOf(*advert, "MeshRenderer")->at("id"), handler.at("adMeshRend"));
  EXPECT_EQ(ComponentOf(*fixed, "MeshRenderer")->at("id"), handler.at("fallbackMeshRend"));
  // The position is the panel's centre, so a lower edge at 2.5 m and a half height of 2 m put it
  // at 4.5 m.
  EXPECT_NEAR(advert->at("position").at("y").get<float>(), 2.5f + 2.0f, 1e-4f) << "its lower edge 2.5 m up";
  EXPECT_EQ(advert->at("scale").at("x").get<float>(), trackbake::kBoardWidth);
  for (const char* part : {"PostLeft", "PostRight", "FrameTop", "FrameBottom", "FrameLeft", "FrameRight"})
    EXPECT_NE(Child(right, part), nullptr) << part;

  const engine::Json& other = billboards->at("children")[1];
  // Facing 0 leaves the full half width across the road: 6 + 5 + 4 = 15 m to the left, with a
  // centimetre of tolerance.
  EXPECT_LT(other.at("position").at("x").get<float>(), -6.0f - 5.0f - 4.0f + 0.01f);
  ASSERT_TRUE(engine::FromJsonValue(other.at("rotation"), rotation));
  EXPECT_NEAR((rotation * engine::Vector3::forward).z, -1.0f, 1e-4f);

  // No tree stands on a board or between it and a car 60 m before it, on the road's centre.
  const engine::Json* scenery = Child(level.at("template"), "Scenery");
  ASSERT_NE(scenery, nullptr);
  // Guards the loops below, which would pass without checking anything if the bake had dropped the
  // scenery.
  ASSERT_GT(scenery->at("children").size(), 50u);
  // Distance on the ground from `p` to the stretch between `a` and `b`. Clamping `t` makes points
  // beyond an end measure to that end. The two ends must differ, as equal ones would divide by
  // zero.
  const auto distanceToSegment = [](engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a;
    const float t = engine::Mathf::Clamp01(engine::Vector2::Dot(p - a, ab) / ab.SqrMagnitude());
    return engine::Vector2::Distance(p, a + ab * t);
  };
  for (const engine::Json& board : billboards->at("children")) {
    // The ground plane is x and z, so the `y` of these 2D vectors holds the level's z.
    const engine::Vector2 centre{board.at("position").at("x").get<float>(), board.at("position").at("z").get<float>()};
    engine::Quaternion turn;
    ASSERT_TRUE(engine::FromJsonValue(board.at("rotation"), turn));
    // Half the board's width along its own turned right axis. Adding and subtracting it gives the
    // two ends.
    const engine::Vector3 across3 = turn * engine::Vector3::right * (trackbake::kBoardWidth * 0.5f);
    const engine::Vector2 across{across3.x, across3.z};
    // Sixty metres before the board on the centre line: for the board at 400 m the car is at 340
    // m.
    const engine::Vector2 car{0.0f, centre.y - 60.0f};
    for (const engine::Json& piece : scenery->at("children")) {
      const engine::Vector2 at{piece.at("position").at("x").get<float>(), piece.at("position").at("z").get<float>()};
      // The clearance grows with the piece's scale: 2.4 m at scale 1 and 3.6 m at scale 1.5.
      const float radius = 2.4f * piece.at("components")[0].at("fields").at("scale").get<float>();
      // Checks three sight lines, to both ends and to the centre, so a tree that hides just one
      // side is caught too.
      for (const engine::Vector2 end : {centre - across, centre, centre + across})
        EXPECT_GT(distanceToSegment(at, car, end), radius) << at.x << " " << at.y;
    }
  }
}

}  // namespace
