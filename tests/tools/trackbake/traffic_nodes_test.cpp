// Traffic in the baked level: refused routes, and the nodes a route bakes into (its points along
// the road, its vehicles spread along it, each with its body builder ahead of its follower).
#include "tools/trackbake/traffic_nodes.h"

#include <gtest/gtest.h>

#include <string_view>

#include "tests/tools/trackbake/bake_test_support.h"
#include "tools/trackbake/track_baker.h"

namespace {

using trackbake::TrackDescription;
using trackbake::TrackTraffic;

using trackbake::test::Mentions;
using trackbake::test::Straight;

TEST(TrafficNodesTest, RefusesUnknownKindsBadRoutesCrowdsAndVehiclesOffTheRoad) {
  // Each row spoils one thing about a route: its kind, its range, its speed, its vehicle count or
  // its sideways place. The expected fragment keeps the row from passing on some other refusal.
  struct Case {
    TrackTraffic traffic;
    const char* problem;
  };
  const Case cases[] = {
      {{"Tram", 100.0f, 500.0f, 2.0f, 10.0f, 2}, "unknown kind \"Tram\""},
      {{"Car", 500.0f, 100.0f, 2.0f, 10.0f, 2}, "must run forward on the track"},
      {{"Car", 900.0f, 1200.0f, 2.0f, 10.0f, 2}, "must run forward on the track"},
      {{"Car", 100.0f, 105.0f, 2.0f, 10.0f, 1}, "must run forward on the track"},
      {{"Car", 100.0f, 500.0f, 2.0f, 0.0f, 2}, "a speed above 0"},
      {{"Car", 100.0f, 500.0f, 2.0f, 10.0f, 0}, "at least one vehicle"},
      {{"Truck", 100.0f, 200.0f, 2.0f, 10.0f, 8}, "8 vehicles do not fit on a 100 m route"},
      {{"Van", 100.0f, 500.0f, 5.5f, 10.0f, 2}, "leave the 12 m road"},
  };
  for (const Case& c : cases) {
    TrackDescription description = Straight();
    // Each case starts from a fresh track with a single route, so no problem carries over from the
    // row before.
    description.traffic = {c.traffic};
    EXPECT_TRUE(Mentions(trackbake::BakeTrack(description), c.problem)) << c.problem;
  }
  // The counterpart to the refusals: the same straight with two valid routes, one on each side of
  // the centre line, must bake. This shows that the straight itself isn't what gets refused above.
  TrackDescription fine = Straight();
  fine.traffic = {{"Car", 100.0f, 500.0f, 2.5f, 12.0f, 3}, {"Truck", 200.0f, 900.0f, -3.0f, 9.0f, 2}};
  EXPECT_TRUE(trackbake::BakeTrack(fine).ok());
}

TEST(TrafficNodesTest, ARouteBakesItsPointsAndItsVehiclesWhereTheyStart) {
  TrackDescription description = Straight();
  description.traffic = {{"Van", 100.0f, 400.0f, 2.5f, 12.0f, 3}};
  trackbake::BakeResult baked = trackbake::BakeTrack(description);
  ASSERT_TRUE(baked.ok());
  const engine::Json level = trackbake::WriteLevelTemplate(description, baked.slices);
  const engine::Json* traffic = nullptr;
  // Looked up by name, so other children may come before it. The pointer refers into `level`,
  // which has to stay alive and unchanged while it is used.
  for (const engine::Json& child : level.at("template").at("children"))
    if (child.at("name") == "Traffic") traffic = &child;
  ASSERT_NE(nullptr, traffic);
  const engine::Json& children = traffic->at("children");
  // An ASSERT, because the code below indexes children 0 to 3.
  ASSERT_EQ(4u, children.size()) << "the route and three vans";

  const engine::Json& route = children[0].at("components")[0];
  EXPECT_EQ("TrafficRoute", route.at("type"));
  const engine::Json& points = route.at("fields").at("m_TrafficRoutePoints");
  // (400 - 100) / 10 = 30 steps, and both ends count, which makes 31 points.
  ASSERT_EQ(31u, points.size()) << "every 10 m from 100 to 400 m";
  EXPECT_NEAR(100.0f, points[0].at("m_roadSlicePoint").at("position").at("z").get<float>(), 0.01f);
  EXPECT_NEAR(400.0f, points[30].at("m_roadSlicePoint").at("position").at("z").get<float>(), 0.01f);

  for (int v = 0; v < 3; ++v) {
    const engine::Json& van = children[static_cast<size_t>(v) + 1];
    SCOPED_TRACE(van.at("name").get<std::string>());
    const engine::Json& components = van.at("components");
    EXPECT_EQ("TrafficVehicleBody", components[0].at("type")) << "the body before the follower";
    const engine::Json& follower = components[1].at("fields");
    // The follower finds its route through this id, so the two must be the same value.
    EXPECT_EQ(route.at("id"), follower.at("targetTrafficRoute"));
    // The 300 m route is shared by three vans, so they start 0, 100 and 200 m into it. The
    // distance counts from the start of the route, not of the track: the last van stands at z =
    // 300, leaving the final 100 m free.
    EXPECT_NEAR(100.0f * static_cast<float>(v), follower.at("m_CurrentDistance").get<float>(), 0.01f);
    EXPECT_NEAR(100.0f + 100.0f * static_cast<float>(v), van.at("position").at("z").get<float>(), 0.01f);
    EXPECT_NEAR(2.5f, van.at("position").at("x").get<float>(), 0.01f);
    EXPECT_EQ("ObstacleBounds", components[2].at("type")) << "the opponents steer round it";
  }
}

}  // namespace
