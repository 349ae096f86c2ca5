/*
 * Places obstacle boxes on a straight road and on a looped circle, runs frames, and checks the
 * distance along the track and the lateral span that each obstacle reports. Results are read after
 * a frame, because that is when a new position is picked up. A moving obstacle reuses its last
 * projection for small moves and projects again for large ones, which the tests check step by
 * step. The extrapolation tests also cover the box stretched by velocity, and the circle tests
 * require the quick distance to equal the fully evaluated slice's distance.
 */
#include "game/race/obstacles/obstacle_bounds.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "engine/math/scalar.h"
#include "tests/game/race/obstacles/race_level_fixture.h"

namespace {

using engine::Vector3;
using game::ObstacleBounds;

class ObstacleBoundsTest : public test::RaceLevelTest {
 protected:
  // The level is loaded first and a matching road surface added after it, so the road spans x from
  // -4 to 4 for 1000 m.
  ObstacleBoundsTest() {
    LoadLevel(test::StraightTrack(201, 5.0f, 8.0f));
    AddRoadCollider(8.0f, 1000.0f);
  }
};

TEST_F(ObstacleBoundsTest, LateralSpanComesFromTheRoadUnderTheBoxSides) {
  // The default box reaches 1 m to each side, so centred at x 1 it spans 0 to 2.
  ObstacleBounds* obstacle = AddObstacle({.position = {1.0f, 0.5f, 50.0f}, .isStatic = false});
  // Turned round: its own left side lies on the road's right.
  ObstacleBounds* turned = AddObstacle({.position = {-2.0f, 0.5f, 60.0f},
                                        .extents = {0.5f, 0.5f, 1.0f},
                                        .isStatic = false,
                                        .rotation = engine::Quaternion::Euler(0.0f, 180.0f, 0.0f)});
  Frame();
  EXPECT_TRUE(obstacle->IsOnRoad());
  EXPECT_NEAR(obstacle->LeftSideLateraloffset(), 0.0f, 1e-4f);
  EXPECT_NEAR(obstacle->RightSideLateralOffset(), 2.0f, 1e-4f);
  EXPECT_NEAR(obstacle->DistanceFromRaceTrackStart(), 50.0f, 1e-3f);
  // Left and right mean the road's sides, not the box's own. After the half turn the span around
  // -2 is still reported as -2.5 to -1.5, with the smaller value on the left.
  EXPECT_NEAR(turned->LeftSideLateraloffset(), -2.5f, 1e-4f);
  EXPECT_NEAR(turned->RightSideLateralOffset(), -1.5f, 1e-4f);
}

TEST_F(ObstacleBoundsTest, OffTheRoadOnlyAHoleMarkerCountsAsOnIt) {
  ObstacleBounds* beside = AddObstacle({.position = {20.0f, 0.5f, 50.0f}, .isStatic = false});
  // At x 20 both boxes lie well outside the road's edge at 4; only the hole flag separates them.
  // It is created as not lethal, yet it must report lethal, since a hole overrides that setting.
  ObstacleBounds* hole = AddObstacle({.position = {20.0f, 0.5f, 60.0f}, .isLethal = false, .isHole = true});
  Frame();
  EXPECT_FALSE(beside->IsOnRoad());
  EXPECT_TRUE(hole->IsOnRoad());
  EXPECT_TRUE(hole->IsLethal());
  EXPECT_NEAR(hole->LeftSideLateraloffset(), 19.0f, 1e-4f);
  EXPECT_NEAR(hole->RightSideLateralOffset(), 21.0f, 1e-4f);
}

TEST_F(ObstacleBoundsTest, UpsideDownAboveTheRoadIsNotOnIt) {
  // It hangs over the middle of the road, so its lateral position alone would count as on the
  // road.
  ObstacleBounds* flipped = AddObstacle(
      {.position = {0.0f, 2.0f, 50.0f}, .isStatic = false, .rotation = engine::Quaternion::Euler(0.0f, 0.0f, 180.0f)});
  Frame();
  EXPECT_FALSE(flipped->IsOnRoad());
}

TEST_F(ObstacleBoundsTest, AMovingObstacleKeepsItsSliceForSmallMovesAndFollowsLargerOnes) {
  ObstacleBounds* obstacle = AddObstacle({.position = {0.0f, 0.5f, 50.0f}, .isStatic = false});
  Frame();
  ASSERT_NEAR(obstacle->DistanceFromRaceTrackStart(), 50.0f, 1e-3f);
  struct Step {
    float z;
    float expectedDistance;
  };
  // Relative to the slice of the last full projection, at 50 m until the move past 10 m.
  const Step steps[] = {{50.2f, 50.0f}, {53.0f, 53.0f}, {50.1f, 53.0f}, {62.0f, 62.0f}, {62.2f, 62.0f}};
  for (const Step& step : steps) {
    obstacle->transform().SetPosition({0.0f, 0.5f, step.z});
    Frame();
    EXPECT_NEAR(obstacle->DistanceFromRaceTrackStart(), step.expectedDistance, 1e-3f) << "z " << step.z;
  }
}

TEST_F(ObstacleBoundsTest, AStaticObstacleIsPlacedOnce) {
  ObstacleBounds* obstacle = AddObstacle({.position = {0.0f, 0.5f, 50.0f}});
  Frame();
  // Moves it both along and across the road, so the checks show that neither the distance nor the
  // span of a static obstacle is refreshed.
  obstacle->transform().SetPosition({3.0f, 0.5f, 80.0f});
  Frame();
  EXPECT_NEAR(obstacle->DistanceFromRaceTrackStart(), 50.0f, 1e-3f);
  EXPECT_NEAR(obstacle->LeftSideLateraloffset(), -1.0f, 1e-4f);
}

class ObstacleExtrapolationTest : public ObstacleBoundsTest {
 protected:
  // Layer and stretching are set before the first frame, because that frame registers the
  // obstacle. It also gives the starting position from which the next tick's velocity is measured.
  ObstacleBounds* MovingObstacle() {
    ObstacleBounds* obstacle = AddObstacle({.position = {0.0f, 0.5f, 50.0f}, .isStatic = false});
    obstacle->SetUpdateLayerForBoundsExtrapolation(framework::EUpdateLayer::Gameplay);
    obstacle->SetExtrapolateBoundsSizeByVelocity(true);
    Frame(0.1f);  // registers and joins the layer
    return obstacle;
  }
};

TEST_F(ObstacleExtrapolationTest, TheBoxStretchesAlongTheVelocity) {
  ObstacleBounds* obstacle = MovingObstacle();
  // 1 m per 0.1 s tick along the road: 10 m/s, stretched by 0.5 s of travel.
  obstacle->transform().SetPosition({0.0f, 0.5f, 51.0f});
  Frame(0.1f);
  const engine::Bounds& box = obstacle->Bounds();
  // The stretch is 5 m ahead of a box that ran from -1 to 1, so it now runs from -1 to 6: centre
  // 2.5, half-length 3.5. The values are relative to the obstacle, which is itself at z 51.
  EXPECT_NEAR(box.center.z, 2.5f, 1e-3f);
  EXPECT_NEAR(box.extents.z, 3.5f, 1e-3f);
  EXPECT_NEAR(box.extents.x, 1.0f, 1e-5f);
  // The original box must stay as it was, or each tick would stretch an already stretched box.
  EXPECT_EQ(obstacle->OriginalBounds().extents.z, 1.0f);
}

TEST_F(ObstacleExtrapolationTest, AFrozenGameKeepsTheLastVelocity) {
  ObstacleBounds* obstacle = MovingObstacle();
  obstacle->transform().SetPosition({0.0f, 0.5f, 51.0f});
  Frame(0.1f);
  // The developer menu freezes time: the layer still ticks, with a delta of 0.
  engine::Time::SetTimeScale(0.0f);
  // Velocity is distance over time, and these ticks have neither, which would give 0 / 0. The last
  // velocity of 10 m/s is kept, so the box stays at its stretched size.
  Frames(3, 0.1f);
  const engine::Bounds& box = obstacle->Bounds();
  EXPECT_TRUE(engine::Mathf::IsFinite(box.center.z) && engine::Mathf::IsFinite(box.extents.z));
  EXPECT_NEAR(box.extents.z, 3.5f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(ObstacleBoundsTest, ReadsItsSettingsFromATemplate) {
  // The component type must be known by name before a template that mentions it is loaded.
  game::RegisterObstacleComponents();
  assets.Write("Obstacles/Barrier.json", R"({"template": {"name": "Barrier", "components": [
    {"type": "ObstacleBounds", "fields": {
      "m_Bounds": {"center": {"x": 0, "y": 0.5, "z": 0}, "extents": {"x": 1.5, "y": 0.5, "z": 0.25}},
      "m_IsStatic": true, "m_IsLethal": true, "updateLayerForBoundsExtrapolation": 1}}]}})");
  const engine::TemplateHandle barrier = engine::ResourceStore::Current().Load<engine::Template>("Obstacles/Barrier");
  ASSERT_NE(barrier, nullptr);
  // Instantiated at height 0: the box centre's own y of 0.5 lifts it so that it stands on the
  // road.
  auto* obstacle = barrier->Instantiate({0.0f, 0.0f, 30.0f}, engine::Quaternion::identity)->GetComponent<ObstacleBounds>();
  ASSERT_NE(obstacle, nullptr);
  EXPECT_EQ(obstacle->OriginalBounds().extents, (Vector3{1.5f, 0.5f, 0.25f}));
  // The layer is stored in the file as a number, and 1 must come back as Gameplay, so renumbering
  // that enum would change existing templates.
  EXPECT_EQ(obstacle->UpdateLayerForBoundsExtrapolation(), framework::EUpdateLayer::Gameplay);
  Frame();
  EXPECT_TRUE(obstacle->IsOnRoad());
  EXPECT_NEAR(obstacle->LeftSideLateraloffset(), -1.5f, 1e-4f);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace

namespace {

// On a circle the slices' distances are not the positions' own, so the distance an obstacle gives
// without evaluating its whole slice must be exactly the slice's.
class ObstacleBoundsOnACircleTest : public test::RaceLevelTest {
 protected:
  static constexpr float kLength = 733.0f;
  // The map is a reference member, so it has to be bound here in the initializer list, with the
  // map that loading the level returns.
  ObstacleBoundsOnACircleTest() : map(LoadLevel(test::CircleTrack(kLength, 37), /*looped*/ true)) {}

  // On the circle's centre line, `angle` degrees round from the start.
  static Vector3 OnTheCircle(float angle) {
    // The radius follows from the circumference: 733 / 2π is about 116.7 m. Angle 0 gives the
    // origin, and 90 degrees gives x and z both equal to the radius.
    const float radius = kLength / (2.0f * engine::Mathf::PI);
    const float a = angle * engine::Mathf::Deg2Rad;
    return {radius - radius * engine::Mathf::Cos(a), 0.5f, radius * engine::Mathf::Sin(a)};
  }

  game::RoadSlicesMap& map;
};

TEST_F(ObstacleBoundsOnACircleTest, TheSpanDistanceIsTheEvaluatedSlicesDistance) {
  // Starts 20 m before the start and ends 20 m past the full length, so distances that wrap round
  // the loop are covered too. The uneven step keeps the samples from falling on regular points.
  for (float d = -20.0f; d <= kLength + 20.0f; d += 0.731f)
    ASSERT_EQ(map.SpanByDistance(d).DistanceFromStart(), map.EvaluateByDistance(d).distanceFromStart) << "at " << d;
}

TEST_F(ObstacleBoundsOnACircleTest, AMovingObstacleGivesItsSlicesDistanceWhicheverIsReadFirst) {
  ObstacleBounds* obstacle = AddObstacle({.position = OnTheCircle(10.0f), .isStatic = false});
  Frame();
  // Small and large moves: placed by distance from the last projection, or projected again.
  const float angles[] = {10.1f, 10.6f, 11.5f, 11.9f, 14.0f, 16.5f, 16.6f, 30.0f, 31.0f};
  bool distanceFirst = true;
  for (const float angle : angles) {
    obstacle->transform().SetPosition(OnTheCircle(angle));
    Frame();
    // Alternates which value is read first, because the first read may leave a result behind for
    // the second; either order must give the same number.
    if (distanceFirst) {
      const float distance = obstacle->DistanceFromRaceTrackStart();
      EXPECT_EQ(distance, obstacle->RoadSliceAtObstaclePosition().distanceFromStart) << "at " << angle;
    } else {
      const float sliceDistance = obstacle->RoadSliceAtObstaclePosition().distanceFromStart;
      EXPECT_EQ(obstacle->DistanceFromRaceTrackStart(), sliceDistance) << "at " << angle;
      // Exact equality alone would pass if both values were wrong together, so this also ties them
      // to the true arc length. Half a metre allows for small moves that keep an earlier slice.
      EXPECT_NEAR(sliceDistance, kLength * angle / 360.0f, 0.5f) << "at " << angle;
    }
    distanceFirst = !distanceFirst;
  }
  // Only the distance read for a frame: the next frame's slice is the next position's.
  obstacle->transform().SetPosition(OnTheCircle(33.0f));
  Frame();
  // The result is dropped on purpose: this frame reads the distance and never asks for the slice.
  obstacle->DistanceFromRaceTrackStart();
  obstacle->transform().SetPosition(OnTheCircle(35.0f));
  Frame();
  // 35 degrees is about 71.3 m and 33 degrees about 67.2 m, so a slice left over from the earlier
  // position would miss by some 4 m, far more than the tolerance.
  EXPECT_NEAR(obstacle->RoadSliceAtObstaclePosition().distanceFromStart, kLength * 35.0f / 360.0f, 0.5f);
  EXPECT_EQ(obstacle->RoadSliceAtObstaclePosition().distanceFromStart, obstacle->DistanceFromRaceTrackStart());
}

}  // namespace
