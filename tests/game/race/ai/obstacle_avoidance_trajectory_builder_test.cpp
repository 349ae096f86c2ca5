/*
 * Checks the path a bot takes around obstacles, stage by stage and then as a whole. Obstacle
 * bounds become free corridors beside them, one corridor is selected from each overlapping group,
 * and its centre line gives a point 1 m before and 1 m after it. Smoothing then drops points
 * behind the car, merges close ones and fills long gaps. The stages are called directly with
 * hand-made input first; the last tests place boxes on a road and ask for the finished trajectory.
 */
#include "game/race/ai/obstacle_avoidance_trajectory_builder.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/the.h"
#include "tests/game/race/obstacles/race_level_fixture.h"

namespace {

using game::CarMovementTrajectoryPoint;
using game::MovementWindow;
using game::ObstacleAvoidanceTrajectoryBuilder;
using game::ObstacleBounds;

// The car of these tests: 1.8 m wide, 4 m long.
const engine::Bounds kCarBounds(engine::Vector3::zero, {0.9f, 0.7f, 2.0f});

struct Point {
  float distance;
  float lateral;
};

void ExpectPoints(const std::vector<CarMovementTrajectoryPoint>& points, const std::vector<Point>& expected) {
  // A size mismatch leaves this helper before the loop can index past the shorter list; the
  // calling test goes on.
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].distanceFromStart, expected[i].distance, 1e-3f) << "point " << i;
    EXPECT_NEAR(points[i].lateralOffset, expected[i].lateral, 1e-3f) << "point " << i;
  }
}

std::vector<CarMovementTrajectoryPoint> Points(const std::vector<Point>& points) {
  std::vector<CarMovementTrajectoryPoint> out;
  for (const Point& p : points) out.push_back({p.distance, p.lateral, false});
  return out;
}

// Points and windows only: the track's distance calculator is the one of an open 1 km road.
class TrajectorySmoothingTest : public test::RaceLevelTest {
 protected:
  // 200 steps of 5 m make the 1 km; the width of 8 m puts the road edges at -4 and 4.
  TrajectorySmoothingTest() { LoadLevel(test::StraightTrack(201, 5.0f, 8.0f)); }

  // The default car stands at 5 m, so a first point at 10 m is neither behind it nor far enough
  // away to need filling.
  std::vector<CarMovementTrajectoryPoint> Smoothen(std::vector<Point> points, float carDistance = 5.0f,
                                                   float carLateral = 0.0f) {
    std::vector<CarMovementTrajectoryPoint> trajectory = Points(points);
    ObstacleAvoidanceTrajectoryBuilder::SmoothenMovementTrajectory(trajectory, carLateral, carDistance);
    return trajectory;
  }
};

TEST_F(TrajectorySmoothingTest, PointsTwoMetresApartMergeIntoTheirMidpoint) {
  // A gap of exactly 2 m still merges, while 2.01 m on the next line doesn't.
  ExpectPoints(Smoothen({{10.0f, 0.0f}, {12.0f, 2.0f}}), {{11.0f, 1.0f}});
  ExpectPoints(Smoothen({{10.0f, 0.0f}, {12.01f, 2.0f}}), {{10.0f, 0.0f}, {12.01f, 2.0f}});
  // A step back merges too.
  ExpectPoints(Smoothen({{12.0f, 0.0f}, {10.0f, 2.0f}}), {{11.0f, 1.0f}});
}

TEST_F(TrajectorySmoothingTest, OnlyGapsLongerThanFifteenPointOneMetresAreFilled) {
  ExpectPoints(Smoothen({{10.0f, 0.0f}, {25.05f, 3.0f}}), {{10.0f, 0.0f}, {25.05f, 3.0f}});
  // The gap of 31 m gets points 15 m and 30 m along, at 0.1 m of lateral offset per metre. The
  // last two points are then only 1 m apart and stay separate, so merging must not run on the
  // filled result.
  ExpectPoints(Smoothen({{10.0f, 0.0f}, {41.0f, 3.1f}}), {{10.0f, 0.0f}, {25.0f, 1.5f}, {40.0f, 3.0f}, {41.0f, 3.1f}});
  // The first gap is measured from the car.
  ExpectPoints(Smoothen({{25.0f, 2.0f}, {28.0f, 2.0f}}, 5.0f, -1.0f), {{20.0f, 1.25f}, {25.0f, 2.0f}, {28.0f, 2.0f}});
}

TEST_F(TrajectorySmoothingTest, PointsBehindTheCarAreDropped) {
  ExpectPoints(Smoothen({{3.0f, 1.0f}, {10.0f, 2.0f}}), {{10.0f, 2.0f}});
}

TEST_F(TrajectorySmoothingTest, FillingStopsAfterFiftyPassesWithAnError) {
  // Every gap of 16 m takes one pass of its own.
  const auto steps = [](int count) {
    std::vector<Point> points;
    for (int i = 1; i <= count; ++i) points.push_back({16.0f * static_cast<float>(i), static_cast<float>(i % 2)});
    return points;
  };
  // Fifty gaps, counting the one from the car at 0, each take one extra point: 50 + 50 = 100.
  EXPECT_EQ(Smoothen(steps(50), 0.0f).size(), 100u);
  // Has to be checked before the next call, which logs the error that must be absent here.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "!!!"));
  // The 51st gap is left unfilled when the passes run out, so 51 + 50 = 101 points remain.
  EXPECT_EQ(Smoothen(steps(51), 0.0f).size(), 101u) << "the partial result is kept";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "!!!"));
}

TEST_F(TrajectorySmoothingTest, FewerThanTwoPointsAreLeftAlone) {
  // The car is 95 m away, yet even that gap isn't filled for a single point.
  ExpectPoints(Smoothen({{100.0f, 2.0f}}), {{100.0f, 2.0f}});
}

TEST_F(TrajectorySmoothingTest, EachGroupOfOverlappingCorridorsGivesOnePairOfPoints) {
  const std::vector<MovementWindow> windows{
      {-4.0f, -1.0f, 20.0f, 22.0f, true}, {1.0f, 4.0f, 20.0f, 22.0f, true},  // both wide enough
      {-4.0f, 3.0f, 50.0f, 52.0f, false},                                     // alone
      {-4.0f, -3.0f, 80.0f, 82.0f, false}, {-1.0f, 4.0f, 80.0f, 82.0f, false},  // one wide enough
      {-4.0f, -3.0f, 110.0f, 112.0f, false}, {3.0f, 4.0f, 110.0f, 112.0f, false},  // none: nearest edge
  };
  std::vector<CarMovementTrajectoryPoint> trajectory;
  // The car's lateral offset is 0.3. In the first group the right corridor's edge at 1 is 0.7 away
  // and the left one's at -1 is 1.3 away, so the path takes the right one's centre, 2.5.
  ObstacleAvoidanceTrajectoryBuilder::BuildMovementTrajectoryFromWindows(windows, 0.3f, 0.0f, kCarBounds, trajectory);
  // Filling adds points every 15 m where the groups lie far apart; look at the corridor ends only.
  std::vector<Point> ends;
  for (const CarMovementTrajectoryPoint& p : trajectory) {
    // Each end lies 1 m outside its corridor: 20 to 22 gives 19 and 23.
    for (float end : {19.0f, 23.0f, 49.0f, 53.0f, 79.0f, 83.0f, 109.0f, 113.0f})
      if (p.distanceFromStart == end) ends.push_back({p.distanceFromStart, p.lateralOffset});
  }
  // At 80 m the left corridor is 1 m wide, too narrow for the 1.8 m car, so the other one's
  // centre, 1.5, is used. At 110 m both are too narrow and the nearer still gives a path, at 3.5.
  ExpectPoints(Points(ends), {{19.0f, 2.5f}, {23.0f, 2.5f}, {49.0f, -0.5f}, {53.0f, -0.5f},
                              {79.0f, 1.5f}, {83.0f, 1.5f}, {109.0f, 3.5f}, {113.0f, 3.5f}});
  EXPECT_TRUE(trajectory[0].isNearLethalObstacle);
}

TEST(SelectMovementWindowTest, ContainingCorridorFirstElseTheNearestEdge) {
  const std::vector<MovementWindow> group{
      {-4.0f, -1.0f, 0.0f, 1.0f, false}, {1.0f, 4.0f, 0.0f, 1.0f, false}, {-0.5f, 0.5f, 0.0f, 1.0f, false}};
  // As the minimum width this lets every corridor qualify.
  const float all = engine::Mathf::NegativeInfinity;
  EXPECT_EQ(&ObstacleAvoidanceTrajectoryBuilder::SelectMovementWindowFromGroup(group, 0.3f, all), &group[2]);
  // The corridor containing 0.3 is 1 m wide and drops out at a minimum of 1.8, leaving the edge at
  // 1 as the nearest.
  EXPECT_EQ(&ObstacleAvoidanceTrajectoryBuilder::SelectMovementWindowFromGroup(group, 0.3f, 1.8f), &group[1]);
  EXPECT_EQ(&ObstacleAvoidanceTrajectoryBuilder::SelectMovementWindowFromGroup(group, 0.0f, 1.8f), &group[0])
      << "equally near: the first";
}

class AvoidanceTest : public test::RaceLevelTest {
 protected:
  // Both ends of the detection range are 100 m, so the car's speed has no influence on what is
  // found. The parameters are changed through a reference to the shared object, before the test
  // body runs.
  AvoidanceTest() {
    LoadLevel(test::StraightTrack(201, 5.0f, 8.0f));
    AddRoadCollider(8.0f, 1000.0f);
    game::AIParameters& ai = game::The::AIParameters();
    ai.ObstaclesDetectionDistanceRangeOverCarSpeed = {100.0f, 100.0f};
    ai.OtherCarsDetectionDistance = 30.0f;
    ai.DistanceFromLethalObstacleToIgnoreNonLethalObstacles = 20.0f;
  }

  // A 2 m wide, 2 m long box on the road, its centre `lateral` from the road centre.
  ObstacleBounds* AddBox(float distance, float lateral, bool isLethal) {
    // The straight road runs along z from zero, so the distance is the z coordinate and the
    // lateral offset is x.
    return AddObstacle({.position = {lateral, 0.5f, distance}, .isLethal = isLethal, .isStatic = false});
  }

  std::vector<CarMovementTrajectoryPoint> Build(float carDistance, float carLateral, int ownBoundsId = 0) {
    std::vector<CarMovementTrajectoryPoint> trajectory;
    ObstacleAvoidanceTrajectoryBuilder::BuildTrajectoryAroundObstacles(1, ownBoundsId, carLateral, carDistance, 60.0f,
                                                                       kCarBounds, trajectory);
    return trajectory;
  }
};

TEST_F(AvoidanceTest, CorridorsLieBesideTheObstacleUpToTheRoadEdges) {
  ObstacleBounds* middle = AddBox(20.0f, 0.0f, true);
  ObstacleBounds* atTheEdge = AddBox(40.0f, -3.0f, true);
  Frame();
  std::vector<MovementWindow> windows;
  const game::RoadSlicesMap& map = *game::LevelPrefabConfig::Current()->GetRoadSlicesMap();
  ObstacleBounds* const first[] = {middle};
  // The box covers -1 to 1 across and 19 to 21 along the road, which leaves 3 m free on either
  // side.
  ObstacleAvoidanceTrajectoryBuilder::BuildMovementWindowsFromObstaclesBuffer(first, map, windows);
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_NEAR(windows[0].leftSideLateralOffset, -4.0f, 1e-4f);
  EXPECT_NEAR(windows[0].rightSideLateralOffset, -1.0f, 1e-4f);
  EXPECT_NEAR(windows[1].leftSideLateralOffset, 1.0f, 1e-4f);
  EXPECT_NEAR(windows[1].rightSideLateralOffset, 4.0f, 1e-4f);
  EXPECT_NEAR(windows[1].frontPointDistanceFromStart, 19.0f, 1e-3f);
  EXPECT_NEAR(windows[1].backPointDistanceFromStart, 21.0f, 1e-3f);
  EXPECT_TRUE(windows[1].isNearLethalObstacle);

  ObstacleBounds* const second[] = {atTheEdge};
  // The windows of the first call are still in the vector; a single entry afterwards shows that
  // they were replaced. The box spans -4 to -2, right up to the road edge.
  ObstacleAvoidanceTrajectoryBuilder::BuildMovementWindowsFromObstaclesBuffer(second, map, windows);
  ASSERT_EQ(windows.size(), 1u) << "the gap at the left edge is 0 wide";
  EXPECT_NEAR(windows[0].leftSideLateralOffset, -2.0f, 1e-4f);
  EXPECT_NEAR(windows[0].rightSideLateralOffset, 4.0f, 1e-4f);
}

TEST_F(AvoidanceTest, AnOverlappingObstacleCutsTheCorridorsItTouches) {
  ObstacleBounds* middle = AddBox(20.0f, 0.0f, true);
  ObstacleBounds* right = AddBox(21.0f, 2.5f, true);
  Frame();
  std::vector<MovementWindow> windows;
  ObstacleBounds* const both[] = {middle, right};
  ObstacleAvoidanceTrajectoryBuilder::BuildMovementWindowsFromObstaclesBuffer(
      both, *game::LevelPrefabConfig::Current()->GetRoadSlicesMap(), windows);
  // The second box spans 1.5 to 3.5 across and 20 to 22 along, so it splits the right corridor
  // into 1 to 1.5 and 3.5 to 4 and extends the back to 22. Pieces narrower than the car are kept
  // at this stage; width matters only when a corridor is selected.
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_NEAR(windows[0].rightSideLateralOffset, -1.0f, 1e-4f) << "left corridor untouched";
  EXPECT_NEAR(windows[1].leftSideLateralOffset, 1.0f, 1e-4f);
  EXPECT_NEAR(windows[1].rightSideLateralOffset, 1.5f, 1e-4f);
  EXPECT_NEAR(windows[2].leftSideLateralOffset, 3.5f, 1e-4f);
  EXPECT_NEAR(windows[2].backPointDistanceFromStart, 22.0f, 1e-3f);
}

TEST_F(AvoidanceTest, AroundALethalObstacleTheCarAimsAtTheNearerCorridor) {
  AddBox(20.0f, 0.0f, true);
  Frame();
  // The obstacle reaches from 19 to 21, and the points lie 1 m beyond it at either end.
  ExpectPoints(Build(10.0f, 0.3f), {{18.0f, 2.5f}, {22.0f, 2.5f}});
  EXPECT_TRUE(Build(10.0f, 0.3f)[0].isNearLethalObstacle);
  EXPECT_TRUE(Build(30.0f, 0.3f).empty()) << "nothing ahead";
}

TEST_F(AvoidanceTest, TheCarsOwnBoundsAreNeverItsObstacle) {
  ObstacleBounds* own = AddBox(10.5f, 0.0f, false);
  AddBox(20.0f, 0.0f, false);
  Frame();
  ExpectPoints(Build(10.0f, 0.3f, own->instanceId()), {{18.0f, 2.5f}, {22.0f, 2.5f}});
  // Without the matching id the box around the car counts as an obstacle too. Its corridor ends
  // give points at 8.5 and 12.5; the first is behind the car at 10 and is dropped, so 12.5 joins
  // 18 and 22.
  EXPECT_EQ(Build(10.0f, 0.3f, /*someone else's*/ -1).size(), 3u);
}

TEST_F(AvoidanceTest, OtherCarsFarEnoughBeforeALethalObstacleComeFirst) {
  AddBox(60.0f, 0.0f, true);
  // The box spans -3.5 to -1.5, leaving 0.5 m on its left and the corridor from -1.5 to 4 on its
  // right, with its centre at 1.25.
  AddBox(20.0f, -2.5f, false);  // back at 21: 38 m before the lethal corridor's front at 59
  AddBox(39.0f, 2.5f, false);   // back at 40: only 19 m before it, so it and all after it are left out
  Frame();
  // Filled between 22 and 58: 15 m and 30 m along, the lateral offset interpolated on the way.
  ExpectPoints(Build(10.0f, 0.0f), {{18.0f, 1.25f},
                                    {22.0f, 1.25f},
                                    {37.0f, 1.25f + 1.25f * 15.0f / 36.0f},
                                    {52.0f, 1.25f + 1.25f * 30.0f / 36.0f},
                                    {58.0f, 2.5f},
                                    {62.0f, 2.5f}});
}

}  // namespace
