/*
 * Places cars of given sizes on a straight hand-made road and compares the grid with positions
 * worked out by hand. Places() builds a level with the wanted start point, makes it current and
 * runs the full calculation, so the level has to be set up before any place is computed. The last
 * two tests call the row filling and the length estimate directly, with the row width passed in
 * and no level.
 */
#include "game/race/cars/start_grid.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/template.h"
#include "game/data/the.h"
#include "game/race/track/level_prefab_config.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/game/race/track/hand_made_tracks.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;
using game::CarsOnTrackStartPlacingUtility;
using game::StartGridPlace;

// Bounds sizes: x the width, z the length.
constexpr Vector3 kCar{2.0f, 1.5f, 4.0f};

// A 1 km straight road 12 m wide along +z; rows use 80 % of it (9.6 m), two cars a row, 5 m apart,
// the first row 20 m behind the start point.
class StartGridTest : public test::EngineTest {
 protected:
  StartGridTest() {
    framework::StaticInstances::ResetForTests();
    // An empty object sets no values, so the grid spacing and row width come from the defaults of
    // the parameters.
    assets.Write("Parameters/GlobalGameParameters.json", "{}");
  }
  ~StartGridTest() override { framework::StaticInstances::ResetForTests(); }

  std::vector<StartGridPlace> Places(std::vector<Vector3> cars, float normalizedTrackStartPoint = 0.5f) {
    // The start point is captured by value because the builder is stored and runs later, during
    // the level setup. The setup is given the name without its folder.
    engine::Template::RegisterBuilder("LevelPrefabs/GridLevel", [normalizedTrackStartPoint](engine::GameObject& root) {
      auto* level = root.AddComponent<game::LevelPrefabConfig>();
      level->normalizedTrackStartPoint = normalizedTrackStartPoint;
      level->SetRoadSlices(test::StraightTrack(101, 10.0f, 12.0f));
    });
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning a vector cannot do.
    EXPECT_TRUE(game::LevelPrefabConfig::PerformInitialSetup("GridLevel"));
    std::vector<StartGridPlace> places;
    CarsOnTrackStartPlacingUtility::CalculateStartGridPlaces(cars, places);
    return places;
  }

  static void ExpectAt(const StartGridPlace& place, int carIndex, Vector3 position) {
    EXPECT_EQ(place.carIndex, carIndex);
    EXPECT_NEAR(place.position.x, position.x, 1e-4f) << "car " << carIndex;
    EXPECT_NEAR(place.position.y, position.y, 1e-4f) << "car " << carIndex;
    // A looser tolerance than x and y, as z runs to hundreds of metres, where floats are coarser.
    EXPECT_NEAR(place.position.z, position.z, 1e-3f) << "car " << carIndex;
  }

  test::AssetFolder assets;
};

TEST_F(StartGridTest, NoCarsNoPlaces) { EXPECT_TRUE(Places({}).empty()); }

TEST_F(StartGridTest, ALoneCarStandsOnTheSliceCentreBehindTheStart) {
  const std::vector<StartGridPlace> places = Places({kCar});
  ASSERT_EQ(places.size(), 1u);
  // The start is at 0.5 * 1000 = 500 m, and the first row stands 20 m behind it. With no neighbour
  // the car takes the centre, not a lane.
  ExpectAt(places[0], 0, {0.0f, 0.0f, 480.0f});
  EXPECT_EQ(places[0].rotation, game::LevelPrefabConfig::Current()->GetRoadSlicesMap()->EvaluateByDistance(480.0f).Rotation());
}

TEST_F(StartGridTest, RowsStandInEqualLanesSpacedByTheirLongestCar) {
  const std::vector<StartGridPlace> places =
      Places({kCar, {2.0f, 1.5f, 5.0f}, kCar, kCar, kCar}, /*normalizedTrackStartPoint*/ 0.5f);
  ASSERT_EQ(places.size(), 5u);
  // Two lanes of 9.6 / 2 = 4.8 m put the lane centres 2.4 m either side of the middle.
  ExpectAt(places[0], 0, {-2.4f, 0.0f, 480.0f});
  ExpectAt(places[1], 1, {2.4f, 0.0f, 480.0f});
  ExpectAt(places[2], 2, {-2.4f, 0.0f, 470.0f});  // 5 m car + 5 m spacing
  ExpectAt(places[3], 3, {2.4f, 0.0f, 470.0f});
  // 470 - (4 + 5) = 461: the step back comes from the longest car of the row in front, not from
  // the row being placed.
  ExpectAt(places[4], 4, {0.0f, 0.0f, 461.0f});  // the last car alone, on the centre
  const engine::Quaternion alongTheRoad = engine::Quaternion::LookRotation(Vector3::forward, Vector3::up);
  EXPECT_LT(engine::Quaternion::Angle(places[0].rotation, alongTheRoad), 0.01f);
}

TEST_F(StartGridTest, ACarWiderThanTheRowStandsAlone) {
  const std::vector<StartGridPlace> places = Places({kCar, {10.0f, 1.5f, 6.0f}, kCar, kCar});
  ASSERT_EQ(places.size(), 4u);
  // 2 + 10 m does not fit into 9.6 m, so the first car is left alone as well and moves to the
  // centre.
  ExpectAt(places[0], 0, {0.0f, 0.0f, 480.0f});
  ExpectAt(places[1], 1, {0.0f, 0.0f, 471.0f});
  // The wide car is 6 m long, so the next row is 6 + 5 = 11 m behind it, at 460.
  ExpectAt(places[2], 2, {-2.4f, 0.0f, 460.0f});
  ExpectAt(places[3], 3, {2.4f, 0.0f, 460.0f});
}

TEST_F(StartGridTest, NearTheTrackStartTheGridMovesForward) {
  // Start point at 10 m; two rows estimated 4 + 5 + 4 = 13 m long: the first row stands at 13 m.
  const std::vector<StartGridPlace> places = Places({kCar, kCar, kCar}, 0.01f);
  ASSERT_EQ(places.size(), 3u);
  ExpectAt(places[0], 0, {-2.4f, 0.0f, 13.0f});
  // One row further back: 13 - (4 + 5) = 4 m, still on the track. Without the shift the first row
  // would be at 10 - 20 = -10 m.
  ExpectAt(places[2], 2, {0.0f, 0.0f, 4.0f});
}

TEST_F(StartGridTest, TheLengthEstimateGroupsByLaneWidth) {
  struct Case {
    std::vector<Vector3> cars;
    float expected;
  };
  // Each row adds its longest car, with 5 m between rows and none after the last. In the wide case
  // the rows count 4, 5 and 5 m, the last one because the 5 m car is longer than the 3 m car
  // beside it, which makes 24 m.
  const Case cases[] = {
      {{}, 0.0f},
      {{kCar}, 4.0f},
      {{kCar, kCar, kCar}, 4.0f + 5.0f + 4.0f},
      // The wide car (wider than a 4.8 m lane) ends the pending row, counts as a row, and again in the next.
      {{kCar, {6.0f, 1.5f, 5.0f}, {2.0f, 1.5f, 3.0f}}, 4.0f + 5.0f + 5.0f + 5.0f + 5.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CarsOnTrackStartPlacingUtility::CalculateRequiredLengthOfSpawnArea(c.cars, 9.6f), c.expected)
        << c.cars.size() << " cars";
}

TEST_F(StartGridTest, RowsAreFilledBySummedWidths) {
  std::vector<int> row;
  const std::vector<Vector3> cars{{5.0f, 1.0f, 4.0f}, {5.0f, 1.0f, 4.0f}, {12.0f, 1.0f, 4.0f}, kCar};
  // 5 + 5 = 10 m is more than 9.6 m, so the second car is left for the next row.
  CarsOnTrackStartPlacingUtility::GetCarsInPair(cars, 9.6f, 0, row);
  EXPECT_EQ(row, (std::vector<int>{0}));
  // The same vector is passed again and must hold just the new row: the function replaces its
  // contents and does not append.
  CarsOnTrackStartPlacingUtility::GetCarsInPair(cars, 9.6f, 2, row);
  EXPECT_EQ(row, (std::vector<int>{2})) << "wider than the row: alone";
  // At 12 m the two 5 m cars fit together, and the row ends before the 12 m car.
  CarsOnTrackStartPlacingUtility::GetCarsInPair(cars, 12.0f, 0, row);
  EXPECT_EQ(row, (std::vector<int>{0, 1}));
}

}  // namespace
