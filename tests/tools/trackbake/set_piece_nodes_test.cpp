// Set pieces in the baked level: refused spots, and the nodes each kind bakes into (its parts
// wired by id, the switched parts starting off, the bodies ahead of what takes them).
#include "tools/trackbake/set_piece_nodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "tests/tools/trackbake/bake_test_support.h"
#include "tools/trackbake/track_baker.h"

namespace {

using trackbake::TrackDescription;
using trackbake::TrackSetPiece;

using trackbake::test::Mentions;
using trackbake::test::Straight;

// Returns a reference, so it cannot use a fatal assertion, which needs a void function. A missing
// node is recorded as a failure and the level itself is handed back to have something to refer to.
const engine::Json& SetPieces(const engine::Json& level) {
  for (const engine::Json& child : level.at("template").at("children"))
    if (child.at("name") == "SetPieces") return child;
  ADD_FAILURE() << "no SetPieces node";
  return level;
}

// Takes the array of nodes rather than their parent, so the same search serves the top pieces and
// the children of one piece. The result is null when no name matches and otherwise points into the
// array.
const engine::Json* Named(const engine::Json& nodes, std::string_view name) {
  for (const engine::Json& node : nodes)
    if (node.at("name") == name) return &node;
  return nullptr;
}

// Gives the first component of the type, or null when there is none or the node has no components
// at all.
const engine::Json* ComponentOf(const engine::Json& node, std::string_view type) {
  if (!node.contains("components")) return nullptr;
  for (const engine::Json& component : node.at("components"))
    if (component.at("type") == type) return &component;
  return nullptr;
}

// Walks the whole tree and puts object ids and component ids into one set, because a reference
// field may name either. It has to finish before references are checked, as a node may refer to
// one that comes later.
void CollectIds(const engine::Json& node, std::set<std::string>& ids) {
  if (node.contains("id")) ids.insert(node.at("id").get<std::string>());
  if (node.contains("components"))
    for (const engine::Json& component : node.at("components"))
      if (component.contains("id")) ids.insert(component.at("id").get<std::string>());
  if (node.contains("children"))
    for (const engine::Json& child : node.at("children")) CollectIds(child, ids);
}

// Every field naming an object or component of the set pieces names one that is there.
void ExpectReferencesResolve(const engine::Json& node, const std::set<std::string>& ids) {
  // Only fields listed here are taken as ids; a new reference field is not checked until it is
  // added. Fields such as targetName and obstacleName stay out because they hold a tag or a node
  // name.
  static const std::set<std::string> refs = {"aimPosition", "spawnBullet", "cannonLook", "objectsToToggle", "Rocket",
                                             "MasterObject", "expPos", "spawnPivot", "TargetObjectON",
                                             "TargetObjectOFF"};
  if (node.contains("components"))
    for (const engine::Json& component : node.at("components"))
      for (const auto& [field, value] : component.at("fields").items()) {
        if (refs.count(field) == 0) continue;
        // A field may hold one id or a list of them, as Rocket does; each item of a list must
        // resolve, and an empty list passes.
        if (value.is_array()) {
          for (const engine::Json& item : value) EXPECT_EQ(1u, ids.count(item.get<std::string>())) << field << " " << item;
        } else {
          EXPECT_EQ(1u, ids.count(value.get<std::string>())) << field << " " << value;
        }
      }
  if (node.contains("children"))
    for (const engine::Json& child : node.at("children")) ExpectReferencesResolve(child, ids);
}

TEST(SetPieceNodesTest, RefusesUnknownKindsSpotsOffTheTrackOrRoadAndBlockedRoads) {
  struct Case {
    TrackSetPiece piece;
    const char* problem;
  };
  TrackDescription narrow = Straight();
  // The along-road limits keep 35 m free at both ends, which refuses 10 and 990. Across the road
  // the edge is at 6: the cannon's centre at 6.5 is already past it, while the ice block at 5 is
  // refused for its size, since its half width of 1.2 m takes it to 6.2.
  const Case cases[] = {
      {{"Volcano", 500.0f, 0.0f}, "unknown kind \"Volcano\""},
      {{"Cannon", 10.0f, 0.0f}, "is not between 35 and 965 m"},
      {{"Magnet", 990.0f, 0.0f}, "is not between 35 and 965 m"},
      {{"Cannon", 500.0f, 6.5f}, "its spot leaves the 12 m road"},
      {{"IceBlock", 500.0f, 5.0f}, "its spot leaves the 12 m road"},
  };
  for (const Case& c : cases) {
    TrackDescription description = Straight();
    description.setPieces = {c.piece};
    EXPECT_TRUE(Mentions(trackbake::BakeTrack(description), c.problem)) << c.problem;
  }
  // An ice block in the middle of a 9 m road leaves 3.3 m on each side: too little for a car.
  narrow.width = 9.0f;
  narrow.setPieces = {{"IceBlock", 500.0f, 0.0f}};
  EXPECT_TRUE(Mentions(trackbake::BakeTrack(narrow), "leaves less than 4 m of road free"));

  TrackDescription fine = Straight();
  // The same ice block fits at 4.5, where it ends at 5.7 and leaves 9.3 m free on its left.
  fine.setPieces = {{"Cannon", 300.0f, -3.0f}, {"IceBlock", 500.0f, 4.5f}, {"Magnet", 700.0f, 5.0f}};
  EXPECT_TRUE(trackbake::BakeTrack(fine).ok());
}

TEST(SetPieceNodesTest, EachKindBakesItsWiredPartsWithTheRunningPartsSwitchedOff) {
  TrackDescription description = Straight();
  // The number in the baked names is the index in this list, not a count per kind: the ice block
  // is second and becomes IceBlock_1, and the blast becomes BlastFuse_3 and BlastThrown_3.
  description.setPieces = {
      {"Cannon", 300.0f, -3.0f}, {"IceBlock", 500.0f, 4.5f}, {"Magnet", 700.0f, 5.0f}, {"Blast", 850.0f, -5.0f}};
  trackbake::BakeResult baked = trackbake::BakeTrack(description);
  ASSERT_TRUE(baked.ok());
  const engine::Json level = trackbake::WriteLevelTemplate(description, baked.slices);
  const engine::Json& pieces = SetPieces(level).at("children");
  std::set<std::string> ids;
  CollectIds(SetPieces(level), ids);
  // Checked over all four kinds at once, so references between separate nodes are covered as well
  // as those inside one piece.
  ExpectReferencesResolve(SetPieces(level), ids);

  {
    SCOPED_TRACE("cannon");
    // The aim node keeps the spot given in the description, 300 m along and 3 m left of the
    // centre, while the cannon itself is moved off the road.
    const engine::Json* aim = Named(pieces, "CannonAim_0");
    ASSERT_NE(nullptr, aim);
    EXPECT_NEAR(300.0f, aim->at("position").at("z").get<float>(), 0.01f);
    EXPECT_NEAR(-3.0f, aim->at("position").at("x").get<float>(), 0.01f);
    ASSERT_NE(nullptr, ComponentOf(*aim, "ObjectOnTrackActiveStateController"));
    const engine::Json* cannon = Named(pieces, "Cannon_0");
    ASSERT_NE(nullptr, cannon);
    EXPECT_LT(cannon->at("position").at("x").get<float>(), -6.0f) << "beyond the road's left edge";
    const engine::Json* control = Named(cannon->at("children"), "Control");
    ASSERT_NE(nullptr, control);
    // The firing component sits on this inactive child, so the cannon's visible node can be
    // present without firing.
    EXPECT_FALSE(control->at("active").get<bool>());
    const engine::Json* fire = ComponentOf(*control, "MasterCannon");
    ASSERT_NE(nullptr, fire);
    EXPECT_EQ("SetPieces/CannonBullet", fire->at("fields").at("bullet"));
    EXPECT_GT(fire->at("fields").at("fireRatePublic").get<float>(), 0.0f);
  }
  {
    SCOPED_TRACE("ice block and launcher");
    const engine::Json* ice = Named(pieces, "IceBlock_1");
    ASSERT_NE(nullptr, ice);
    EXPECT_EQ("Ice", ice->at("tag"));
    EXPECT_EQ("SetPieceBody", ice->at("components")[0].at("type")) << "the body before the kaboomer takes it";
    ASSERT_NE(nullptr, ComponentOf(*ice, "ObstacleBounds")) << "the opponents steer round it";
    const engine::Json* range = Named(pieces, "LauncherRange_1");
    ASSERT_NE(nullptr, range);
    // Woken by its component: its trigger stays in the world.
    EXPECT_FALSE(range->contains("active"));
    // The component is off while its object stays on, unlike the cannon's control, where the whole
    // object is off.
    EXPECT_FALSE(ComponentOf(*range, "PenetratorMaster")->at("enabled").get<bool>());
    const engine::Json& master = ComponentOf(*range, "PenetratorMaster")->at("fields");
    // Two links lead to the same block by different strings: this one equals its tag, and the
    // rocket's obstacleName below equals its node name. Changing either on the block means
    // changing the matching field too.
    EXPECT_EQ("Ice", master.at("targetName"));
    // One rocket for each charge, so the count and the list have to change together.
    EXPECT_EQ(master.at("Charges").get<int>(), static_cast<int>(master.at("Rocket").size()));
    const engine::Json* launcher = Named(pieces, "Launcher_1");
    ASSERT_NE(nullptr, launcher);
    const engine::Json* rocket = Named(launcher->at("children"), "Rocket_0");
    ASSERT_NE(nullptr, rocket);
    EXPECT_EQ("Rocket", rocket->at("tag"));
    EXPECT_EQ("IceBlock_1", ComponentOf(*rocket, "RocketControl")->at("fields").at("obstacleName"));
  }
  {
    SCOPED_TRACE("magnet");
    const engine::Json* drop = Named(pieces, "CrateDrop_2");
    ASSERT_NE(nullptr, drop);
    EXPECT_GT(drop->at("position").at("y").get<float>(), 5.0f) << "crates fall from above";
    const engine::Json* dropper = Named(drop->at("children"), "Dropper");
    ASSERT_NE(nullptr, dropper);
    // As with the cannon, the spawning part is a child that starts inactive; the node above it
    // only holds the place.
    EXPECT_FALSE(dropper->at("active").get<bool>());
    EXPECT_EQ("SetPieces/Crate", ComponentOf(*dropper, "Object_Spawner")->at("fields").at("spawnTemplate"));
    const engine::Json* magnet = Named(pieces, "Magnet_2");
    ASSERT_NE(nullptr, magnet);
    const engine::Json* field = Named(magnet->at("children"), "Field");
    ASSERT_NE(nullptr, field);
    ASSERT_NE(nullptr, ComponentOf(*field, "SC_RigidbodyMagnet"));
    const float fieldX = magnet->at("position").at("x").get<float>();
    const float radius = ComponentOf(*field, "SetPieceBody")->at("fields").at("shape").at("radius").get<float>();
    // Compares the sideways offset with the field's reach. With a radius of 4, for example, an
    // offset of 3 passes and one of 4 does not.
    EXPECT_LT(std::abs(fieldX - drop->at("position").at("x").get<float>()), radius) << "the crates fall through its field";
  }
  {
    SCOPED_TRACE("blast");
    const engine::Json* fuse = Named(pieces, "BlastFuse_3");
    ASSERT_NE(nullptr, fuse);
    EXPECT_EQ("Trigger", ComponentOf(*fuse, "CollisionTriggerMaster")->at("fields").at("TargetTag"));
    // The shape's size is the full extent, so it equals the 12 m width and not the half width used
    // for the edges.
    EXPECT_EQ(12.0f, ComponentOf(*fuse, "SetPieceBody")->at("fields").at("shape").at("size").at("x").get<float>())
        << "across the whole road";
    const engine::Json* thrown = Named(pieces, "BlastThrown_3");
    ASSERT_NE(nullptr, thrown);
    // Made with the level and parked until the fuse shows it, so the race builds no body.
    EXPECT_FALSE(thrown->contains("active"));
    EXPECT_TRUE(ComponentOf(*thrown, "PooledSetPiece")->at("fields").at("startParked").get<bool>());
    // The blast's spot at -5 lies on the left half, so the thrown object waits beyond the left
    // edge at -6 and needs a positive x velocity to cross onto the road.
    EXPECT_LT(thrown->at("position").at("x").get<float>(), -6.0f);
    const engine::Json& velocity = ComponentOf(*thrown, "SetPieceBody")->at("fields").at("shape").at("velocity");
    EXPECT_GT(velocity.at("x").get<float>(), 0.0f) << "from the left, thrown onto the road";
    // Fatal, because the next check reads the first child.
    ASSERT_EQ(4u, thrown->at("children").size());
    EXPECT_NE(nullptr, ComponentOf(thrown->at("children")[0], "Parent_Nullifier")) << "it falls apart";
  }
}

}  // namespace
