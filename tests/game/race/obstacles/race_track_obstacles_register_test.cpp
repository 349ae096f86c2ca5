/*
 * Puts obstacles on a straight 1000 m road or a 400 m loop and checks which of them the register
 * hands back, in what order and from which frame on. Obstacles are added first, a frame then lets
 * them join the register, and only after that does a query see them. A query takes a distance, a
 * range, a buffer to fill and kind flags, and returns how many slots it filled. Leaving is checked
 * as well: a deactivated obstacle is gone at once, without a frame.
 */
#include "game/race/obstacles/race_track_obstacles_register.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/race/obstacles/race_level_fixture.h"

namespace {

using game::EObstaclesRequestFlags;
using game::ObstacleBounds;
using game::RaceTrackObstaclesRegister;

class RaceTrackObstaclesRegisterTest : public test::RaceLevelTest {
 protected:
  RaceTrackObstaclesRegisterTest() {
    // 201 slices 5 m apart put the last one at 200 * 5 = 1000 m, so the track is exactly as long
    // and as wide as the collider added next.
    LoadLevel(test::StraightTrack(201, 5.0f, 8.0f));
    AddRoadCollider(8.0f, 1000.0f);
  }

  // On this track the distance equals z, so an obstacle added at 40 is expected 40 m from the
  // start. It stands on the centre line, above the road collider, and can't be queried before the
  // next frame.
  ObstacleBounds* AddAt(float distance, bool isLethal = true, bool isStatic = true) {
    return AddObstacle({.position = {0.0f, 0.5f, distance}, .isLethal = isLethal, .isStatic = isStatic});
  }

  // Distances of the filled slots, then the count.
  static std::vector<float> Distances(std::span<ObstacleBounds*> buffer, int count) {
    std::vector<float> distances;
    // `count` must come from the query that filled `buffer`: slots past it may be null, and each
    // slot read here is dereferenced.
    for (int i = 0; i < count; ++i) distances.push_back(buffer[static_cast<size_t>(i)]->DistanceFromRaceTrackStart());
    return distances;
  }

  RaceTrackObstaclesRegister& obstacles() { return RaceTrackObstaclesRegister::Instance(); }
};

TEST_F(RaceTrackObstaclesRegisterTest, QueryKeepsTheNearestAheadInDistanceOrder) {
  // The farthest but one goes in first, so neither registration order nor the first three added
  // could give the expected 10, 20, 30.
  for (float distance : {40.0f, 10.0f, 30.0f, 20.0f, 50.0f}) AddAt(distance);
  Frame();
  std::array<ObstacleBounds*, 3> buffer{};
  const int count = obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(0.0f, 100.0f, buffer, EObstaclesRequestFlags::None);
  // The count is that of filled slots, not of obstacles in range: five are in range here.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Distances(buffer, count), (std::vector<float>{10.0f, 20.0f, 30.0f}));

  std::array<ObstacleBounds*, 8> roomy{};
  const int all = obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(0.0f, 100.0f, roomy, EObstaclesRequestFlags::None);
  EXPECT_EQ(all, 5);
  EXPECT_EQ(roomy[5], nullptr) << "unused slots are emptied";
}

// The register remembers the distances of the first slots it fills; a longer buffer must still come
// out nearest first, with equal distances in list order, past those slots too.
TEST_F(RaceTrackObstaclesRegisterTest, ALongBufferIsFilledNearestFirstWithTiesInListOrder) {
  // Every multiple of 5 from 5 to 100 once, and 95 a second time at the very end: 21 obstacles in
  // shuffled order.
  const float distances[] = {60, 15, 95, 40, 5, 85, 30, 70, 20, 100, 50, 10, 90, 35, 65, 25, 80, 45, 55, 75, 95};
  std::vector<ObstacleBounds*> added;
  for (float distance : distances) added.push_back(AddAt(distance));
  Frame();
  std::vector<float> sorted(std::begin(distances), std::end(distances));
  std::sort(sorted.begin(), sorted.end());

  // 17 and 20 slots are too few for the 21 obstacles, so the farthest must drop out: with 17 the
  // last one kept is at 85 m. With 24 all fit and the count stops at 21.
  for (const size_t capacity : {size_t{17}, size_t{20}, size_t{24}}) {
    std::vector<ObstacleBounds*> buffer(capacity);
    const int count = obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(0.0f, 200.0f, buffer, EObstaclesRequestFlags::None);
    const size_t expected = std::min(capacity, sorted.size());
    // Asserted because a wrong count would let Distances read slots that are null or past the end.
    ASSERT_EQ(count, static_cast<int>(expected)) << "capacity " << capacity;
    EXPECT_EQ(Distances(buffer, count), std::vector<float>(sorted.begin(), sorted.begin() + static_cast<long>(expected)))
        << "capacity " << capacity;
  }
  std::vector<ObstacleBounds*> buffer(24);
  obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(0.0f, 200.0f, buffer, EObstaclesRequestFlags::None);
  // 5 to 90 m fill slots 0 to 17, so the pair at 95 m lands in 18 and 19. Distances can't tell the
  // two apart, hence the comparison of pointers.
  EXPECT_EQ(buffer[18], added[2]) << "the first of the two at 95 m registered first";
  EXPECT_EQ(buffer[19], added[20]);
}

TEST_F(RaceTrackObstaclesRegisterTest, AnObstacleAtTheQueryDistanceIsNotAheadOneAtTheRangeIs) {
  AddAt(10.0f);
  AddAt(30.0f);
  AddAt(30.5f);
  Frame();
  std::array<ObstacleBounds*, 4> buffer{};
  // From 10 m with a range of 20 m the accepted distances are above 10 and up to and including 30,
  // so 10 and 30.5 both fall out.
  const int count = obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(10.0f, 20.0f, buffer, EObstaclesRequestFlags::None);
  EXPECT_EQ(Distances(buffer, count), (std::vector<float>{30.0f}));
}

TEST_F(RaceTrackObstaclesRegisterTest, FlagsMustAllHold) {
  AddAt(10.0f, /*isLethal*/ true, /*isStatic*/ true);
  // Set as not lethal but marked as a hole: the cases below expect it among the lethal obstacles
  // and not among the non-lethal ones.
  AddObstacle({.position = {0.0f, 0.0f, 20.0f}, .isLethal = false, .isStatic = true, .isHole = true});
  AddAt(30.0f, /*isLethal*/ true, /*isStatic*/ false);
  AddAt(40.0f, /*isLethal*/ false, /*isStatic*/ true);
  AddAt(50.0f, /*isLethal*/ false, /*isStatic*/ false);
  Frame();
  struct Case {
    EObstaclesRequestFlags flags;
    std::vector<float> expected;
  };
  // Each flag narrows the result. Lethal with Static drops the moving obstacle at 30 m that Lethal
  // alone returns, and None sets no condition.
  const Case cases[] = {
      {EObstaclesRequestFlags::Lethal | EObstaclesRequestFlags::Static, {10.0f, 20.0f}},
      {EObstaclesRequestFlags::Lethal, {10.0f, 20.0f, 30.0f}},
      {EObstaclesRequestFlags::NonLethal, {40.0f, 50.0f}},
      {EObstaclesRequestFlags::Static, {10.0f, 20.0f, 40.0f}},
      {EObstaclesRequestFlags::None, {10.0f, 20.0f, 30.0f, 40.0f, 50.0f}},
  };
  for (const Case& c : cases) {
    // Six slots for five obstacles, so only the flags can leave one out.
    std::array<ObstacleBounds*, 6> buffer{};
    const int count = obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(0.0f, 100.0f, buffer, c.flags);
    EXPECT_EQ(Distances(buffer, count), c.expected) << "flags " << static_cast<int>(c.flags);
  }
}

// Three non-lethal obstacles lie in range and one may come back. The one at 10 m is on the ignore
// list, and the one at 15 m stands at x = 20 while the road collider ends at x = 4.
TEST_F(RaceTrackObstaclesRegisterTest, IgnoredAndOffRoadObstaclesAreSkipped) {
  ObstacleBounds* own = AddAt(10.0f, /*isLethal*/ false);
  AddAt(20.0f, /*isLethal*/ false);
  // Beside the road collider: nothing under it.
  AddObstacle({.position = {20.0f, 0.5f, 15.0f}, .isLethal = false, .isStatic = false});
  Frame();
  std::array<ObstacleBounds*, 4> buffer{};
  // The ignore list holds instance ids, not pointers.
  const std::array<int, 1> ignore{own->instanceId()};
  const int count =
      obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(0.0f, 100.0f, buffer, EObstaclesRequestFlags::NonLethal, ignore);
  EXPECT_EQ(Distances(buffer, count), (std::vector<float>{20.0f}));
}

// An obstacle is in range, so the 0 comes from the missing slots and not from an empty road.
TEST_F(RaceTrackObstaclesRegisterTest, AnEmptyBufferGetsNothing) {
  AddAt(10.0f);
  Frame();
  EXPECT_EQ(obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(0.0f, 100.0f, {}, EObstaclesRequestFlags::None), 0);
}

TEST_F(RaceTrackObstaclesRegisterTest, ListingKeepsRegistrationOrderOrSortsByDistance) {
  ObstacleBounds* far = AddAt(30.0f);
  ObstacleBounds* near = AddAt(10.0f, /*isLethal*/ false);
  ObstacleBounds* middle = AddAt(20.0f);
  Frame();
  // `false` keeps the order of adding, which differs from the distance order here, so the two
  // modes can't be mistaken for each other.
  EXPECT_EQ(obstacles().GetAllObstacleBoundsOfType(EObstaclesRequestFlags::All, false),
            (std::vector<ObstacleBounds*>{far, near, middle}));
  EXPECT_EQ(obstacles().GetAllObstacleBoundsOfType(EObstaclesRequestFlags::Lethal, false),
            (std::vector<ObstacleBounds*>{far, middle}));
  EXPECT_EQ(obstacles().GetAllObstacleBoundsOfType(EObstaclesRequestFlags::All, true),
            (std::vector<ObstacleBounds*>{near, middle, far}));
}

TEST_F(RaceTrackObstaclesRegisterTest, RegistersAFrameAfterEnableAndLeavesWhenDisabled) {
  ObstacleBounds* early = AddAt(10.0f);
  early->SetEnabled(false);
  ObstacleBounds* obstacle = AddAt(20.0f);
  // Both objects are active by now, yet being enabled is not enough: the list stays empty until a
  // frame has run.
  EXPECT_TRUE(obstacles().AllObstacles().empty());
  Frames(3);
  ASSERT_EQ(obstacles().AllObstacles().size(), 1u) << "disabled before its first frame: never registered";
  EXPECT_EQ(obstacles().AllObstacles()[0], obstacle);
  obstacle->gameObject().SetActive(false);
  // Checked without a frame in between, since a disabled obstacle must leave at once.
  EXPECT_TRUE(obstacles().AllObstacles().empty());
}

// A query for one kind walks that kind's own list: leaving and joining again must keep it the same
// as the whole register, once each, in registration order.
TEST_F(RaceTrackObstaclesRegisterTest, KindQueriesFollowObstaclesLeavingAndJoiningAgain) {
  ObstacleBounds* lethal = AddAt(10.0f, /*isLethal*/ true);
  ObstacleBounds* other = AddAt(20.0f, /*isLethal*/ false);
  ObstacleBounds* lethalFar = AddAt(30.0f, /*isLethal*/ true);
  Frame();
  // Returns only the filled part of a new buffer, as pointers, so the checks below compare the
  // obstacles themselves.
  const auto query = [this](EObstaclesRequestFlags flags) {
    std::array<ObstacleBounds*, 6> buffer{};
    const int count = obstacles().GetNextObstaclesInFrontOfObjectNonAlloc(0.0f, 100.0f, buffer, flags);
    return std::vector<ObstacleBounds*>(buffer.begin(), buffer.begin() + count);
  };
  EXPECT_EQ(query(EObstaclesRequestFlags::Lethal), (std::vector<ObstacleBounds*>{lethal, lethalFar}));
  EXPECT_EQ(query(EObstaclesRequestFlags::NonLethal), (std::vector<ObstacleBounds*>{other}));

  lethal->gameObject().SetActive(false);
  other->gameObject().SetActive(false);
  // No frame has run since the two were deactivated, so this query would still find them if
  // leaving were delayed.
  EXPECT_EQ(query(EObstaclesRequestFlags::Lethal), (std::vector<ObstacleBounds*>{lethalFar}));
  EXPECT_TRUE(query(EObstaclesRequestFlags::NonLethal).empty());

  lethal->gameObject().SetActive(true);
  other->gameObject().SetActive(true);
  // Joining again takes a frame, just as the first time.
  Frame();
  // `lethal` joins again after `lethalFar` but comes first, because a query orders by distance.
  EXPECT_EQ(query(EObstaclesRequestFlags::Lethal), (std::vector<ObstacleBounds*>{lethal, lethalFar}));
  EXPECT_EQ(query(EObstaclesRequestFlags::NonLethal), (std::vector<ObstacleBounds*>{other}));
  // No obstacle is lethal and non-lethal at once, so asking for both finds nothing; it does not
  // mean either kind.
  EXPECT_EQ(query(EObstaclesRequestFlags::Lethal | EObstaclesRequestFlags::NonLethal).size(), 0u);
  EXPECT_EQ(query(EObstaclesRequestFlags::None), (std::vector<ObstacleBounds*>{lethal, other, lethalFar}));
}

class LoopedRegisterTest : public test::RaceLevelTest {};

// From 396 m a range of 10 m reaches 6 m past the start of the 400 m loop. The obstacle at 3 m is
// 7 m ahead and is found; the one at 200 m is 204 m ahead and is not.
TEST_F(LoopedRegisterTest, AnObstacleJustPastTheStartIsAheadOfACarBeforeTheFinish) {
  const game::RoadSlicesMap& map = LoadLevel(test::CircleTrack(400.0f, 80, 10.0f), /*looped*/ true);
  // Hole markers count as on the road without a road collider.
  AddObstacle({.position = map.EvaluateByDistance(3.0f).CenterPointPosition(), .isHole = true});
  AddObstacle({.position = map.EvaluateByDistance(200.0f).CenterPointPosition(), .isHole = true});
  Frame();
  std::array<ObstacleBounds*, 4> buffer{};
  const int count = RaceTrackObstaclesRegister::Instance().GetNextObstaclesInFrontOfObjectNonAlloc(
      396.0f, 10.0f, buffer, EObstaclesRequestFlags::Lethal);
  ASSERT_EQ(count, 1);
  // The obstacle reports its own distance of 3 m, not 403 m counted on from the query.
  EXPECT_NEAR(buffer[0]->DistanceFromRaceTrackStart(), 3.0f, 0.05f);
}

}  // namespace
