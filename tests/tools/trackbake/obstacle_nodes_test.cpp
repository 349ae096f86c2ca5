// Obstacles and the start light in the baked level: refused placements, and the nodes an obstacle
// bakes into (body with its bounds and trigger, warning sign and triggers ahead of a moving hazard).
#include "tools/trackbake/obstacle_nodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "tests/tools/trackbake/bake_test_support.h"
#include "tools/trackbake/track_baker.h"

namespace {

using trackbake::TrackDescription;

using trackbake::test::Mentions;
using trackbake::test::Straight;

// Finds a direct child by name, giving null both when the node has no children list and when no
// name matches. The pointer leads into the JSON passed in, so the tests keep the level in a named
// variable for as long as they use the result.
const engine::Json* Child(const engine::Json& node, std::string_view name) {
  if (!node.contains("children")) return nullptr;
  for (const engine::Json& child : node.at("children"))
    if (child.at("name") == name) return &child;
  return nullptr;
}

// Each bad obstacle goes alone into a fresh straight, so an expected problem can only come from
// that obstacle. The last part bakes allowed spots, which shows that the rules do not refuse
// everything.
TEST(ObstacleNodesTest, RefusesUnknownKindsOffTrackOffRoadAndBlockedRoad) {
  struct Case {
    trackbake::TrackObstacle obstacle;
    const char* problem;
  };
  // One broken rule per row. On the 12 m road the edges lie at 6 and -6, so the barrier at 5 needs
  // more than the 1 m left beside it, while the swinging hazard in the middle splits the free road
  // into two parts that are both too narrow.
  const Case cases[] = {
      {{"Piano", 300.0f, 0.0f}, "unknown kind \"Piano\""},
      {{"Crate", 1200.0f, 0.0f}, "must stand on the track"},
      {{"Barrier", 300.0f, 5.0f}, "reaches off the 12 m road"},
      {{"Swinging", 300.0f, 0.0f}, "leaves less than 4 m of road"},
  };
  for (const Case& c : cases) {
    TrackDescription description = Straight();
    description.obstacles = {c.obstacle};
    EXPECT_TRUE(Mentions(trackbake::BakeTrack(description), c.problem)) << c.problem;
  }
  TrackDescription fine = Straight();
  // The rolling hazard passes at 5, where the barrier is refused, so the reach depends on the
  // kind. Moving the swinging hazard from 0 to 3 leaves its free road on one side.
  fine.obstacles = {{"Barrier", 300.0f, -4.0f}, {"Rolling", 500.0f, 5.0f}, {"Swinging", 700.0f, 3.0f}};
  EXPECT_TRUE(trackbake::BakeTrack(fine).ok());
}

TEST(ObstacleNodesTest, RollingHazardBakesBodyPathWarningAndTriggersAhead) {
  TrackDescription description = Straight();
  description.obstacles = {{"Rolling", 500.0f, 5.0f}};
  trackbake::BakeResult baked = trackbake::BakeTrack(description);
  ASSERT_TRUE(baked.ok());
  const engine::Json level = trackbake::WriteLevelTemplate(description, baked.slices);
  const engine::Json* obstacles = Child(level.at("template"), "Obstacles");
  ASSERT_NE(obstacles, nullptr);
  // The description holds one obstacle, so the first child is the one under test.
  const engine::Json& rolling = obstacles->at("children").at(0);
  EXPECT_EQ(rolling.at("components").at(0).at("type"), "Obstacle");
  EXPECT_EQ(rolling.at("components").at(0).at("fields").at("activationBehaviour"), "obstacle_0_mover");
  // The straight runs along z from the origin, so 500 m along the road is also z = 500.
  EXPECT_NEAR(rolling.at("position").at("z").get<float>(), 500.0f, 1e-3f);
  const engine::Json* body = Child(rolling, "Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->at("tag"), "Wall");  // lethal: the car crashes
  EXPECT_EQ(body->at("components").at(0).at("type"), "ObstacleBounds");
  EXPECT_EQ(body->at("components").at(0).at("fields").at("m_IsStatic"), false);
  const engine::Json* warning = Child(rolling, "WarningTrigger");
  const engine::Json* activation = Child(rolling, "ActivationTrigger");
  ASSERT_NE(warning, nullptr);
  ASSERT_NE(activation, nullptr);
  // Children stand in the obstacle's space: ahead of it means behind its origin along the road.
  EXPECT_NEAR(warning->at("position").at("z").get<float>(), -trackbake::kWarningDistance, 1e-2f);
  EXPECT_NEAR(activation->at("position").at("z").get<float>(), -trackbake::kActivationDistance, 1e-2f);
  EXPECT_NE(Child(rolling, "WarningSign"), nullptr);
  EXPECT_NE(Child(rolling, "Path_1"), nullptr);
}

// The road's point lookup stops at its edges; what stands beside the road stands past them.
TEST(ObstacleNodesTest, TheWarningSignAndTheStartLightStandPastTheRoadsEdge) {
  TrackDescription description = Straight();  // 12 m wide along z
  // One hazard on each side of the centre line, so a sign placed on a fixed side would fail for
  // one of them.
  description.obstacles = {{"Rolling", 500.0f, 5.0f}, {"Rolling", 800.0f, -5.0f}};
  trackbake::BakeResult baked = trackbake::BakeTrack(description);
  ASSERT_TRUE(baked.ok());
  const engine::Json level = trackbake::WriteLevelTemplate(description, baked.slices);
  // Half of the 12 m width, plus the distance the baker keeps beyond the edge.
  const float outside = 6.0f + trackbake::kWarningSignOutside;
  for (const engine::Json& obstacle : Child(level.at("template"), "Obstacles")->at("children")) {
    const float obstacleX = obstacle.at("position").at("x").get<float>();
    EXPECT_NEAR(std::fabs(obstacleX), 5.0f, 1e-3f);
    const engine::Json* sign = Child(obstacle, "WarningSign");
    ASSERT_NE(sign, nullptr);
    // On a straight the obstacle's space is the road's, moved to the obstacle.
    const float signX = obstacleX + sign->at("position").at("x").get<float>();
    // The sign must stand on its hazard's own side. For the hazard at 5 its local x has to be 1
    // plus kWarningSignOutside, which adds up to 6 plus that constant; for the one at -5
    // everything is mirrored.
    EXPECT_NEAR(signX, obstacleX > 0.0f ? outside : -outside, 1e-3f);
  }
  const engine::Json* light = Child(level.at("template"), "StartTrafficLight");
  ASSERT_NE(light, nullptr);
  // The absolute value lets the light stand on either side of the road.
  EXPECT_NEAR(std::fabs(light->at("position").at("x").get<float>()), 6.0f + trackbake::kStartLightOutside, 1e-3f);
}

// The straight is baked without adding obstacles, so the light has to come from the level writer
// itself and not from an obstacle.
TEST(ObstacleNodesTest, EveryLevelGetsAStartLightWithFourLampsOff) {
  TrackDescription description = Straight();
  trackbake::BakeResult baked = trackbake::BakeTrack(description);
  ASSERT_TRUE(baked.ok());
  const engine::Json level = trackbake::WriteLevelTemplate(description, baked.slices);
  const engine::Json* light = Child(level.at("template"), "StartTrafficLight");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->at("components").at(0).at("fields").at("controller"), trackbake::kStartLightController);
  for (const char* lamp : {"Red1", "Red2", "Orange", "Green"}) {
    const engine::Json* node = Child(*light, lamp);
    ASSERT_NE(node, nullptr) << lamp;
    EXPECT_EQ(node->at("active"), false);
  }
}

}  // namespace
