/*
 * Checks the lookups of a road slices map on hand-made straight and circular tracks: slice by
 * distance, point by lateral offset, projection of a world point back to a distance, and height
 * difference. The faster searches are compared with plain walks over the map's native slices
 * written out here, often for exact equality, so a change to the acceptance limits or the tie
 * rules in the map has to be made in these walks too. Building a map also sets the shared
 * distances calculator, and the choice of projection search is a static flag, so both outlive a
 * single map.
 */
#include "game/race/track/road_slices_map.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "game/race/track/race_track_distances_calculator.h"
#include "hand_made_tracks.h"

namespace {

using engine::Vector3;
using game::RoadSliceNative;
using game::RoadSlicesMap;

// Used where values are blended or rebuilt from frames. Tests that compare a fast path with a
// plain walk use exact equality instead, since both must choose the same slice and do the same
// arithmetic.
constexpr float kTolerance = 1e-3f;

// Compares distance, centre, direction and width only; the seven points and the normals are not
// looked at, so tests that depend on those compare them on their own.
void ExpectSameSlice(const RoadSliceNative& actual, const RoadSliceNative& expected) {
  EXPECT_TRUE(actual.IsValid());
  EXPECT_NEAR(actual.distanceFromStart, expected.distanceFromStart, kTolerance);
  EXPECT_TRUE(engine::ApproximatelyEqual(actual.CenterPointPosition(), expected.CenterPointPosition(), kTolerance))
      << actual.CenterPointPosition().x << "," << actual.CenterPointPosition().z;
  EXPECT_TRUE(engine::ApproximatelyEqual(actual.Forward(), expected.Forward(), kTolerance));
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
}

class RoadSlicesMapTest : public testing::Test {
 protected:
  // A member of the fixture, so capturing has begun before a test body builds its map and messages
  // from the map's constructor are caught too.
  engine::LogCapture log;
};

TEST_F(RoadSlicesMapTest, DistanceAtASliceReturnsThatSlice) {
  std::vector<game::RoadSlice> slices = test::StraightTrack(201, 5.0f);  // 1000 m, index entries at 400 and 800
  RoadSlicesMap map(slices, {}, false, false);
  // One entry for the start and one for each full 400 m. With 5 m between slices, 400 m is slice
  // 80 and 800 m is slice 160.
  ASSERT_EQ(map.RoadSliceIndexesByDistanceData().size(), 3u);
  EXPECT_EQ(map.RoadSliceIndexesByDistanceData()[1].roadSliceIndex, 80);
  EXPECT_EQ(map.RoadSliceIndexesByDistanceData()[2].roadSliceIndex, 160);
  // The picks surround the index entry at slice 80, where a search starting from the wrong entry
  // would be one span off, and include both ends of the track.
  for (int index : {0, 1, 79, 80, 81, 160, 199, 200})
    ExpectSameSlice(map.EvaluateByDistance(5.0f * static_cast<float>(index)), map.RoadSlicesNative()[static_cast<size_t>(index)]);
  // Between slices the values blend.
  const RoadSliceNative between = map.EvaluateByDistance(402.5f);
  // 402.5 m is halfway between slice 80 at 400 m and slice 81 at 405 m. On a straight track z
  // equals the distance.
  EXPECT_NEAR(between.CenterPointPosition().z, 402.5f, kTolerance);
  EXPECT_NEAR(between.distanceFromStart, 402.5f, kTolerance);
}

TEST_F(RoadSlicesMapTest, OpenTrackClampsBeforeTheStartAndPastTheEnd) {
  std::vector<game::RoadSlice> slices = test::StraightTrack(101, 10.0f);
  RoadSlicesMap map(slices, {}, false, false);
  // Without a loop a negative distance gives the first slice itself, not a point extrapolated 5 m
  // behind it.
  ExpectSameSlice(map.EvaluateByDistance(-5.0f), map.RoadSlicesNative().front());
  ExpectSameSlice(map.EvaluateByDistance(map.TrackLength() + 5.0f), map.RoadSlicesNative().back());
}

TEST_F(RoadSlicesMapTest, LoopedTrackWrapsOnce) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(1000.0f, 200);
  RoadSlicesMap map(slices, {}, true, false);
  ASSERT_FLOAT_EQ(map.TrackLength(), 1000.0f);
  // One track length is taken off or added: 1005 becomes 5, and -5 becomes 995.
  ExpectSameSlice(map.EvaluateByDistance(1005.0f), map.EvaluateByDistance(5.0f));
  ExpectSameSlice(map.EvaluateByDistance(-5.0f), map.EvaluateByDistance(995.0f));
  // The wrap is not a modulo. 2005 less 1000 is 1005, still past the end, so the last slice is
  // returned rather than the one at 5 m.
  ExpectSameSlice(map.EvaluateByDistance(2005.0f), map.RoadSlicesNative().back());
  EXPECT_NEAR(map.EvaluateByDistance(-5.0f).distanceFromStart, 995.0f, kTolerance);
}

TEST_F(RoadSlicesMapTest, NormalizedPositions) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(1000.0f, 200);
  // The track is a circle but the map is told it is open, so positions outside 0 to 1 clamp to the
  // ends instead of wrapping.
  RoadSlicesMap map(slices, {}, false, false);
  ExpectSameSlice(map.Evaluate(0.0f), map.RoadSlicesNative().front());
  ExpectSameSlice(map.Evaluate(1.0f), map.RoadSlicesNative().back());
  ExpectSameSlice(map.Evaluate(1.5f), map.Evaluate(1.0f));
  ExpectSameSlice(map.Evaluate(-0.5f), map.Evaluate(0.0f));
  // A normalized position is a share of the track length: 0.4321 of 1000 m is 432.1 m.
  ExpectSameSlice(map.Evaluate(0.4321f), map.EvaluateByDistance(432.1f));
}

TEST_F(RoadSlicesMapTest, PointsByLateralOffset) {
  std::vector<game::RoadSlice> slices = test::StraightTrack(11, 10.0f, 12.0f);
  RoadSlicesMap map(slices, {}, false, false);
  struct Case {
    float offset;
    float expectedX;
  } cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {-5.5f, -5.5f}, {6.0f, 6.0f}, {9.0f, 6.0f}, {-40.0f, -6.0f}};
  // The road is 12 m wide, so offsets beyond 6 m on either side stop at the edge: 9 gives 6 and
  // -40 gives -6. The returned lateral offset is the clamped one, not the one asked for.
  for (const Case& c : cases) {
    // 35 m lies midway between slices 3 and 4, so the point is blended along the road as well as
    // across it.
    const game::RoadSlicePoint point = map.EvaluateRoadSlicePoint(35.0f, c.offset);
    EXPECT_NEAR(point.position.x, c.expectedX, kTolerance) << c.offset;
    EXPECT_NEAR(point.position.z, 35.0f, kTolerance) << c.offset;
    EXPECT_NEAR(point.lateralOffset, c.expectedX, kTolerance) << c.offset;
  }
  // The managed slice walks however many points it has.
  EXPECT_NEAR(slices[2].GetRoadSlicePointByLateralOffset(2.5f).position.x, 2.5f, kTolerance);
}

TEST_F(RoadSlicesMapTest, ZeroLengthSpansTakeTheUpperEnd) {
  std::vector<game::RoadSlice> slices = test::StraightTrack(4, 10.0f);
  // Slices 1 and 2 now both stand at 10 m, which leaves a span of zero length to divide by. The
  // sideways shift in x on the next line shows which of the two was returned.
  slices[2].distanceFromStart = slices[1].distanceFromStart;  // a doubled slice
  slices[2].centerPoint.position.x = 3.0f;
  // Only the offsets are flattened. The positions still run from -6 to 6, so the x of the result
  // tells which sample was taken when every pair has the same offset.
  for (game::RoadSlicePoint& point : slices[0].points) point.lateralOffset = 0.0f;  // a slice of no width
  RoadSlicesMap map(slices, {}, false, false);
  const RoadSliceNative doubled = map.EvaluateByDistance(10.0f);
  EXPECT_FALSE(std::isnan(doubled.CenterPointPosition().x));
  EXPECT_NEAR(doubled.CenterPointPosition().x, 0.0f, kTolerance);  // slice 1, the first at 10 m
  const game::RoadSlicePoint flat = map.RoadSlicesNative()[0].GetRoadSlicePointByLateralOffset(0.0f);
  EXPECT_FALSE(std::isnan(flat.position.x));
  EXPECT_NEAR(flat.position.x, -4.0f, kTolerance);  // the upper sample of the first pair
}

TEST_F(RoadSlicesMapTest, ProjectionOfPointsOnTheRoad) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(1000.0f, 250);
  RoadSlicesMap map(slices, {}, false, false);
  for (float d : {12.0f, 250.5f, 500.0f, 777.7f}) {
    // The point is lifted half a metre to show that height above the road does not change the
    // distance found.
    const RoadSliceNative onCentre = map.Project(map.EvaluateByDistance(d).CenterPointPosition() + Vector3::up * 0.5f);
    EXPECT_NEAR(onCentre.distanceFromStart, d, 0.01f) << d;
    // Off the centre of a bend the slice frames measure a little short or long.
    const RoadSliceNative inside = map.Project(map.EvaluateRoadSlicePoint(d, 3.0f).position + Vector3::up * 0.5f);
    // The tolerance is twenty times the one on the centre line, because a straight slice frame
    // only approximates the arc 3 m to the side.
    EXPECT_NEAR(inside.distanceFromStart, d, 0.2f) << d;
  }
}

TEST_F(RoadSlicesMapTest, PointFarOffTheRoadTakesTheNearestSliceFrame) {
  std::vector<game::RoadSlice> slices = test::StraightTrack(11, 10.0f);
  RoadSlicesMap map(slices, {}, false, false);
  // Nearest frame origin: slice 3 at z 30; the point lies 2 m ahead of it.
  EXPECT_NEAR(map.Project({200.0f, 0.0f, 32.0f}).distanceFromStart, 32.0f, kTolerance);
  // Nearest is the first slice and the point is behind it: the first slice.
  ExpectSameSlice(map.Project({0.0f, 50.0f, -20.0f}), map.RoadSlicesNative().front());
  // Nearest is the last slice and the point is beyond it: the last slice.
  ExpectSameSlice(map.Project({0.0f, 0.0f, 150.0f}), map.RoadSlicesNative().back());
  // Equal distance to slices 4 and 5 (z 45): the earlier one wins; 45 is 5 m ahead of it.
  EXPECT_NEAR(map.Project({300.0f, 0.0f, 45.0f}).distanceFromStart, 45.0f, kTolerance);
}

TEST_F(RoadSlicesMapTest, GroupsOfSeventySlicesShareTheirEnds) {
  // Groups start at every seventieth slice and end on the first slice of the next group, so no
  // span between two groups is lost. With 141 slices the last group holds slice 140 alone; with 70
  // there is no slice 70 to start a second one.
  struct Case {
    int slices;
    std::vector<std::pair<int, int>> groups;
  } cases[] = {{70, {{0, 69}}}, {141, {{0, 70}, {70, 140}, {140, 140}}}, {1, {{0, 0}}}};
  for (const Case& c : cases) {
    std::vector<game::RoadSlice> slices = test::StraightTrack(c.slices, 5.0f);
    RoadSlicesMap map(slices, {}, false, false);
    ASSERT_EQ(map.RoadSlicesGroups().size(), c.groups.size()) << c.slices;
    for (size_t g = 0; g < c.groups.size(); ++g) {
      EXPECT_EQ(map.RoadSlicesGroups()[g].firstRoadSliceIndex, c.groups[g].first);
      EXPECT_EQ(map.RoadSlicesGroups()[g].lastRoadSliceIndex, c.groups[g].second);
    }
  }
}

TEST_F(RoadSlicesMapTest, GroupSearchAgreesWithTheFullScanOnTheRoad) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(1400.0f, 350);
  RoadSlicesMap map(slices, {}, false, false);
  for (float d = 1.0f; d < map.TrackLength(); d += 7.3f) {
    for (float lateral : {-6.0f, 0.0f, 4.0f}) {
      // Each point is lifted 1 m off the road, at the left edge, the centre and 4 m to the right,
      // well within the reach of the slice it was made from.
      const Vector3 point = map.EvaluateRoadSlicePoint(d, lateral).position + Vector3::up;
      RoadSliceNative grouped;
      ASSERT_TRUE(map.TryProjectUsingRoadSlicesGroups(point, grouped)) << d;
      EXPECT_NEAR(grouped.distanceFromStart, map.ProjectByFullScan(point).distanceFromStart, 1e-4f) << d;
    }
  }
  RoadSliceNative unused;
  // No group box holds a point 5 km away. The group search then reports failure instead of falling
  // back to a nearest slice.
  EXPECT_FALSE(map.TryProjectUsingRoadSlicesGroups({5000.0f, 0.0f, 0.0f}, unused));
}

// What FinishProjection makes of the slice a search chose, through the map's own evaluation.
RoadSliceNative FinishAsTheMapDoes(const RoadSlicesMap& map, int index, Vector3 point, bool wrapAtEnds) {
  const auto natives = map.RoadSlicesNative();
  const RoadSliceNative& at = natives[static_cast<size_t>(index)];
  const Vector3 local = at.TRSMatrixInverse().MultiplyPoint(point);
  // The sign of the local z tells whether the point lies ahead of the chosen slice or behind it.
  // Ahead of the last slice or behind the first there is no neighbouring span to measure on.
  const bool atEnd = local.z > 0.0f ? index + 1 == static_cast<int>(natives.size()) : index == 0;
  if (atEnd && !wrapAtEnds) return at;
  if (local.z > 0.0f) return map.EvaluateByDistance(at.distanceFromStart + local.z);
  // Behind the chosen slice the distance is measured in the frame of the slice before it, where z
  // counts forward along that span. For slice 0 of a loop that is the last slice.
  const RoadSliceNative& previous = natives[static_cast<size_t>(index > 0 ? index - 1 : natives.size() - 1)];
  return map.EvaluateByDistance(previous.distanceFromStart + previous.TRSMatrixInverse().MultiplyPoint(point).z);
}

// The group search as a plain walk: the groups whose boxes hold the point in order, each slice of
// them in order, the first accepting one, else the nearest slice frame of those groups.
bool PlainGroupSearch(const RoadSlicesMap& map, Vector3 point, RoadSliceNative& slice) {
  const auto natives = map.RoadSlicesNative();
  bool anyGroup = false;
  // A chosen slice of -1 means none has accepted the point yet; the nearest one is tracked
  // alongside as the fallback.
  int chosen = -1, nearest = 0;
  float nearestSqr = engine::Mathf::Infinity;
  for (const RoadSlicesMap::RoadSlicesGroup& group : map.RoadSlicesGroups()) {
    if (!group.bounds.Contains(point)) continue;
    anyGroup = true;
    for (int i = group.firstRoadSliceIndex; i <= group.lastRoadSliceIndex && chosen < 0; ++i) {
      const Vector3 q = natives[static_cast<size_t>(i)].TRSMatrixInverse().MultiplyPoint(point);
      // The last slice opens no span, so it can never accept a point and only takes part as a
      // candidate for the nearest frame.
      const bool last = i + 1 >= static_cast<int>(natives.size());
      const float span = last ? 0.0f : natives[static_cast<size_t>(i) + 1].distanceFromStart - natives[static_cast<size_t>(i)].distanceFromStart;
      // A slice accepts a point between its own plane, excluded, and the next slice's distance,
      // included, up to 3 m beyond the road's edge and 10 m above or below. For a 12 m wide road
      // the sideways limit is 6 + 3 = 9 m.
      if (!last && q.z > 0.0f && q.z <= span && std::fabs(q.x) <= 3.0f + natives[static_cast<size_t>(i)].width * 0.5f &&
          std::fabs(q.y) <= 10.0f) {
        chosen = i;
      } else if (q.SqrMagnitude() < nearestSqr) {
        // The strict comparison keeps the earlier slice when two are equally near. It also makes
        // the slice shared by two groups harmless when it is visited a second time.
        nearestSqr = q.SqrMagnitude();
        nearest = i;
      }
    }
    // An accepting slice ends the search even if a later group holds a nearer one: order on the
    // track decides, not closeness.
    if (chosen >= 0) break;
  }
  if (!anyGroup) return false;
  slice = FinishAsTheMapDoes(map, chosen >= 0 ? chosen : nearest, point, map.IsLooped());
  return true;
}

// Two loops side by side, the second a little higher, so group boxes and slices of both hold the
// points between them; points on the road, above and below it, beside it and far off it.
TEST_F(RoadSlicesMapTest, GroupSearchChoosesWhatThePlainGroupWalkChooses) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(900.0f, 300);
  std::vector<game::RoadSlice> second = test::CircleTrack(900.0f, 300);
  const float radius = 900.0f / (2.0f * engine::Mathf::PI);
  for (game::RoadSlice& slice : second) {
    // The centre lines overlap by 6 m where the loops meet and are 7 m apart in height. That is
    // within the 9 m sideways and 10 m vertical limits, so slices of both loops can accept the
    // same point there.
    slice.centerPoint.position += Vector3{2.0f * radius - 6.0f, 7.0f, 0.0f};
    for (game::RoadSlicePoint& point : slice.points) point.position += Vector3{2.0f * radius - 6.0f, 7.0f, 0.0f};
    // The second loop's distances continue past the first's 900 m, with 6 m between, because the
    // map needs distances that do not fall from one slice to the next.
    slice.distanceFromStart += 900.0f + 6.0f;
    slices.push_back(slice);
  }
  for (const bool looped : {false, true}) {
    RoadSlicesMap map(slices, {}, looped, false);
    int found = 0, unaccepted = 0;
    for (float d = 0.3f; d < map.TrackLength(); d += 2.9f) {
      // -8.9 and 8.95 are just inside the 9 m sideways limit, -14 and 20 clearly outside it. The
      // heights below do the same around the 10 m limit.
      for (float lateral : {-14.0f, -8.9f, -3.0f, 0.0f, 6.5f, 8.95f, 20.0f}) {
        for (float height : {-12.0f, -9.9f, 0.5f, 4.0f, 9.9f, 15.0f}) {
          const Vector3 point = map.EvaluateRoadSlicePoint(d, 0.0f).position + map.EvaluateByDistance(d).Right() * lateral +
                                Vector3::up * height;
          RoadSliceNative expected, actual;
          const bool held = PlainGroupSearch(map, point, expected);
          // Both searches must first agree on whether any group box holds the point; only then is
          // there a slice to compare.
          ASSERT_EQ(map.TryProjectUsingRoadSlicesGroups(point, actual), held) << d << " " << lateral << " " << height;
          if (!held) continue;
          ++found;
          // Counts points out of reach of the slice they were built from, which lead to the
          // nearest-frame fallback unless some other slice accepts them.
          unaccepted += std::fabs(lateral) > 10.0f || std::fabs(height) > 10.0f;
          EXPECT_EQ(actual.distanceFromStart, expected.distanceFromStart) << d << " " << lateral << " " << height;
          EXPECT_EQ(actual.CenterPointPosition(), expected.CenterPointPosition()) << d << " " << lateral << " " << height;
        }
      }
    }
    // These two counts keep the test from passing on nothing, should a changed track or group box
    // leave most points skipped.
    EXPECT_GT(found, 10000);
    EXPECT_GT(unaccepted, 1000);
  }
}

TEST_F(RoadSlicesMapTest, GroupSearchCrossesTheSeamOfALoop) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(1000.0f, 200);
  RoadSlicesMap map(slices, {}, true, false);
  // Just behind the start point: the last span of the loop.
  const Vector3 behindStart{0.0f, 0.5f, -1.0f};
  RoadSliceNative grouped;
  ASSERT_TRUE(map.TryProjectUsingRoadSlicesGroups(behindStart, grouped));
  // 1 m behind the start of a 1000 m loop is 999 m, not -1 and not the first slice.
  EXPECT_NEAR(grouped.distanceFromStart, 999.0f, 0.05f);
}

TEST_F(RoadSlicesMapTest, SignedDistances) {
  std::vector<game::RoadSlice> loop = test::CircleTrack(1000.0f, 100);
  RoadSlicesMap looped(loop, {}, true, false);
  // The instance is read after the map is built, since building the looped map is what installs
  // the looped calculator.
  const game::RaceTrackDistancesCalculator* calculator = game::RaceTrackDistancesCalculator::Instance();
  ASSERT_NE(dynamic_cast<const game::LoopedRaceTrackDistancesCalculator*>(calculator), nullptr);
  // 10 - 990 is -980, and a lap of 1000 m added gives 20: the first object is 20 m ahead across
  // the seam. In the other order 980 is kept as it is, and -300 is not wrapped either.
  EXPECT_FLOAT_EQ(calculator->GetSignedDistanceBetweenObjects(10.0f, 990.0f), 20.0f);
  EXPECT_FLOAT_EQ(calculator->GetSignedDistanceBetweenObjects(990.0f, 10.0f), 980.0f);
  EXPECT_FLOAT_EQ(calculator->GetSignedDistanceBetweenObjects(400.0f, 700.0f), -300.0f);

  std::vector<game::RoadSlice> line = test::StraightTrack(11, 10.0f);
  RoadSlicesMap open(line, {}, false, false);
  // Fetched again because building the open map has replaced the calculator. On an open track 10 -
  // 990 stays -980.
  calculator = game::RaceTrackDistancesCalculator::Instance();
  ASSERT_NE(dynamic_cast<const game::RegularRaceTrackDistancesCalculator*>(calculator), nullptr);
  EXPECT_FLOAT_EQ(calculator->GetSignedDistanceBetweenObjects(10.0f, 990.0f), -980.0f);
}

// A road that climbs 1 m per span and then levels off, so the frames tilt and the rise shows.
std::vector<game::RoadSlice> HillTrack() {
  std::vector<game::RoadSlice> slices = test::StraightTrack(21, 10.0f);
  for (size_t i = 0; i < slices.size(); ++i) {
    // Slice i is i metres high up to slice 10, and all later ones stay at 10 m. The points get the
    // same height as the centre, so each cross-section remains level.
    const float rise = i < 10 ? static_cast<float>(i) : 10.0f;
    slices[i].centerPoint.position.y = rise;
    for (game::RoadSlicePoint& point : slices[i].points) point.position.y = rise;
  }
  return slices;
}

TEST_F(RoadSlicesMapTest, HeightDifferenceIsTheSameEitherWayOnAnOpenTrack) {
  std::vector<game::RoadSlice> slices = HillTrack();
  RoadSlicesMap map(slices, {}, false, false);
  // At 15 m the road is about 1.5 m high and at 135 m it is on the level part at 10 m, so the
  // plain difference is about 8.5 m. The test only asks for more than 5 and for the same value in
  // both directions.
  const RoadSliceNative a = map.EvaluateByDistance(15.0f);
  const RoadSliceNative b = map.EvaluateByDistance(135.0f);
  const float forward = map.GetHeightDiffBetweenRoadSlices(a, b);
  EXPECT_GT(forward, 5.0f);
  EXPECT_FLOAT_EQ(forward, map.GetHeightDiffBetweenRoadSlices(b, a));
  EXPECT_NEAR(map.GetHeightDiffBetweenRoadSlices(a, a), 0.0f, kTolerance);
}

TEST_F(RoadSlicesMapTest, HeightDifferenceWalkEndsOnALoop) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(1000.0f, 100);
  RoadSlicesMap map(slices, {}, true, false);
  // From the last slice no slice lies further on; the walk stops after two rounds.
  const float rise = map.GetHeightDiffBetweenRoadSlices(map.RoadSlicesNative().back(), map.EvaluateByDistance(500.0f));
  // Returning at all is the main thing tested here; the value only has to be a number.
  EXPECT_FALSE(std::isnan(rise));
  // Across the seam: from 990 to 10 counts 20 m ahead on a flat loop.
  EXPECT_NEAR(map.GetHeightDiffBetweenRoadSlices(map.EvaluateByDistance(990.0f), map.EvaluateByDistance(10.0f)), 0.0f,
              kTolerance);
}

TEST_F(RoadSlicesMapTest, EmptyTrackLogsAndAnswersNoSlice) {
  std::vector<game::RoadSlice> none;
  RoadSlicesMap map(none, {}, false, false);
  // An empty track is reported through the log and leaves a usable map object, whose lookups must
  // all cope with having no slices.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Track length can't be 0!"));
  ASSERT_EQ(map.RoadSliceIndexesByDistanceData().size(), 1u);
  // The single index entry names slice 1, which an empty track does not hold, so a lookup has to
  // test for slices before it follows the entry.
  EXPECT_EQ(map.RoadSliceIndexesByDistanceData()[0].roadSliceIndex, 1);
  // No slice is signalled by an invalid native slice, the same state a default-constructed one
  // has, so callers test validity before using the values.
  EXPECT_FALSE(map.EvaluateByDistance(10.0f).IsValid());
  EXPECT_FALSE(map.Evaluate(0.5f).IsValid());
  EXPECT_FALSE(map.Project({1.0f, 2.0f, 3.0f}).IsValid());
  EXPECT_FALSE(RoadSliceNative{}.IsValid());
}

TEST_F(RoadSlicesMapTest, BakedSlicesNeedSevenPoints) {
  // An empty list counts as a fault. The result is a message, and an empty message means the
  // slices can be used.
  EXPECT_NE(RoadSlicesMap::FindBakedSlicesFault({}), "");
  std::vector<game::RoadSlice> slices = test::StraightTrack(5, 10.0f);
  EXPECT_EQ(RoadSlicesMap::FindBakedSlicesFault(slices), "");
  slices[3] = test::MakeSlice({0.0f, 0.0f, 30.0f}, Vector3::forward, 12.0f, 30.0f, 6);
  EXPECT_EQ(RoadSlicesMap::FindBakedSlicesFault(slices), "road slice 3 has 6 points, 7 are needed");
  // Conversion to the native form needs exactly the seven points it stores, so a slice of six
  // throws instead of being filled up.
  EXPECT_THROW(slices[3].ToNative(), std::out_of_range);
}

TEST_F(RoadSlicesMapTest, DisposingTwiceLogsOnce) {
  std::vector<game::RoadSlice> slices = test::StraightTrack(5, 10.0f);
  RoadSlicesMap map(slices, {}, false, false);
  map.Dispose();
  map.Dispose();
  EXPECT_TRUE(map.IsDisposed());
  // The count covers the whole test, so building the map must not log at this level either, and
  // the second call to Dispose must return without a message.
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
  EXPECT_TRUE(log.Contains("<color=green><size=15>RoadSlicesMap Dispose IsInEditMode: False</size></color>"));
}

}  // namespace

// The full scan skips slices whose acceptance ball does not hold the point; the first accepting
// slice must stay the one a plain scan of every frame finds, also where the track passes near
// itself (a figure of two circles touching) and at the edges of the acceptance box.
TEST_F(RoadSlicesMapTest, FullScanFindsTheFirstAcceptingSliceOfAPlainScan) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(600.0f, 150);
  std::vector<game::RoadSlice> second = test::CircleTrack(600.0f, 150);
  const float radius = 600.0f / (2.0f * engine::Mathf::PI);
  for (game::RoadSlice& slice : second) {
    // The second circle overlaps the first by 4 m at the centre lines and lies 6 m higher, so near
    // the meeting point a slice of each can accept the same point.
    slice.centerPoint.position.x += 2.0f * radius - 4.0f;
    slice.centerPoint.position.y += 6.0f;
    for (game::RoadSlicePoint& point : slice.points) point.position += Vector3{2.0f * radius - 4.0f, 6.0f, 0.0f};
    slice.distanceFromStart += 600.0f + 4.0f;
    slices.push_back(slice);
  }
  RoadSlicesMap map(slices, {}, false, false);
  const auto natives = map.RoadSlicesNative();
  const auto plainScan = [&](Vector3 point) {
    // Stops one short of the end because the last slice has no following span to accept a point
    // on.
    for (size_t i = 0; i + 1 < natives.size(); ++i) {
      const Vector3 q = natives[i].TRSMatrixInverse().MultiplyPoint(point);
      const float span = natives[i + 1].distanceFromStart - natives[i].distanceFromStart;
      if (q.z > 0.0f && q.z <= span && std::fabs(q.x) <= 3.0f + natives[i].width * 0.5f && std::fabs(q.y) <= 10.0f)
        return static_cast<int>(i);
    }
    return -1;
  };
  int checked = 0;
  for (float d = 0.5f; d < map.TrackLength(); d += 3.7f) {
    for (float lateral : {-8.9f, -6.0f, 0.0f, 5.5f, 8.95f}) {
      // 12 m is beyond the 10 m reach of a slice on the same loop. Above the first loop near the
      // meeting point, though, it is only about 6 m above the second loop, whose slices may still
      // take it.
      for (float height : {-9.9f, 0.5f, 9.9f, 12.0f}) {
        const game::RoadSlicePoint at = map.EvaluateRoadSlicePoint(d, 0.0f);
        const Vector3 point = at.position + map.EvaluateByDistance(d).Right() * lateral + Vector3::up * height;
        const int first = plainScan(point);
        // Points that no slice accepts are left out here; the nearest-frame fallback has its own
        // test.
        if (first < 0) continue;
        // An accepting slice has a local z between 0 and the span's length, so the projected
        // distance is simply the slice's own distance plus that z.
        const float expected =
            natives[static_cast<size_t>(first)].distanceFromStart +
            natives[static_cast<size_t>(first)].TRSMatrixInverse().MultiplyPoint(point).z;
        EXPECT_NEAR(map.ProjectByFullScan(point).distanceFromStart, expected, 1e-3f) << d << " " << lateral << " " << height;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

// The partial lookups must give exactly what the full evaluation gives, on a road whose width,
// banking and sample spacing change from slice to slice (so every normal is slerped).
TEST_F(RoadSlicesMapTest, SpanPartsAreTheFullEvaluationsValues) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(600.0f, 24);
  for (size_t s = 0; s < slices.size(); ++s) {
    game::RoadSlice& slice = slices[s];
    const float bank = 0.3f * std::sin(0.7f * static_cast<float>(s));
    // Widths swing between 6 and 14 m, so the same lateral offset falls between different pairs of
    // points from slice to slice, and clamps on some but not on others.
    slice.width = 10.0f + 4.0f * std::cos(0.5f * static_cast<float>(s));
    slice.centerPoint.normal = (Vector3::up + slice.right * bank).Normalized();
    for (size_t i = 0; i < slice.points.size(); ++i) {
      const float share = static_cast<float>(i) / 6.0f - 0.5f;
      // The share runs from -0.5 to 0.5. For slices whose number leaves 2 when divided by 3, the
      // edge offset grows by 0.1 * 0.25 * 2, or 5 percent, so points are unevenly spaced and the
      // outer ones lie beyond half the width.
      const float offset = slice.width * share * (1.0f + 0.1f * share * share * static_cast<float>(s % 3));
      slice.points[i] = {slice.centerPoint.position + slice.right * offset,
                         (Vector3::up + slice.right * (bank + 0.2f * share)).Normalized(), offset};
    }
  }
  slices[5].distanceFromStart = slices[4].distanceFromStart;  // a zero-length span
  for (const bool looped : {false, true}) {
    // Each map is built from its own copy, so the second round starts from the same slices as the
    // first whatever the map does with its input.
    std::vector<game::RoadSlice> copy = slices;
    RoadSlicesMap map(copy, {}, looped, false);
    // The list covers a point before the start, exact slice positions, the zero-length span and
    // the end. On the loop -30 becomes 570 and 640 becomes 40; on the open track they clamp.
    const float distances[] = {-30.0f, 0.0f, 0.1f, 25.0f, 37.3f, slices[4].distanceFromStart, 311.7f, 599.9f,
                               600.0f, 640.0f};
    const float offsets[] = {-40.0f, -7.0f, -3.3f, -0.01f, 0.0f, 1.0f, 2.5f, 6.9f, 40.0f};
    for (const float d : distances) {
      // A span computes just the parts it is asked for, while the full evaluation blends the whole
      // slice first. The results have to match exactly, so both must blend and then clamp in the
      // same order.
      const game::RoadSliceSpan span = map.SpanByDistance(d);
      const RoadSliceNative full = map.EvaluateByDistance(d);
      EXPECT_EQ(span.Width(), full.width) << d;
      EXPECT_EQ(span.Normal(), full.Normal()) << d;
      for (const float offset : offsets) {
        const game::RoadSlicePoint expected = full.GetRoadSlicePointByLateralOffset(offset);
        const game::RoadSlicePoint actual = span.PointByLateralOffset(offset);
        EXPECT_EQ(actual.position, expected.position) << d << " " << offset << " looped " << looped;
        EXPECT_EQ(actual.normal, expected.normal) << d << " " << offset << " looped " << looped;
        EXPECT_EQ(actual.lateralOffset, expected.lateralOffset) << d << " " << offset << " looped " << looped;
        const game::RoadSlicePoint byMap = map.EvaluateRoadSlicePoint(d, offset);
        EXPECT_EQ(byMap.position, expected.position) << d << " " << offset;
      }
    }
  }
}

// A track spread over many square kilometres gets coarser grid cells; projection still finds the
// slice under every point along it, and a point away from every slice takes the nearest frame.
TEST_F(RoadSlicesMapTest, ProjectionOnATrackSpreadFarAndWide) {
  const Vector3 forward = Vector3{1.0f, 0.0f, 1.0f}.Normalized();
  std::vector<game::RoadSlice> slices;
  // 801 slices at 10 m reach 8 km along the diagonal, about 5.7 km in x and as much in z, with
  // nearly all of that area empty.
  for (int i = 0; i <= 800; ++i) {
    const float d = 10.0f * static_cast<float>(i);
    slices.push_back(test::MakeSlice(forward * d, forward, 12.0f, d));
  }
  RoadSlicesMap map(slices, {}, false, false);
  const Vector3 right = Vector3::Cross(Vector3::up, forward).Normalized();
  for (float d = 3.0f; d < 7990.0f; d += 97.3f) {
    // The offsets stay within the 9 m that a 12 m wide road accepts, so every point has a slice to
    // find.
    for (const float lateral : {-8.5f, 0.0f, 4.0f}) {
      const Vector3 point = forward * d + right * lateral + Vector3::up * 1.0f;
      EXPECT_NEAR(map.ProjectByFullScan(point).distanceFromStart, d, 1e-2f) << d << " " << lateral;
    }
  }
  // 1 km past the end no slice accepts the point. The last one is nearest, and on an open track
  // the distance stops at its 8000 m.
  EXPECT_NEAR(map.ProjectByFullScan(forward * 9000.0f).distanceFromStart, 8000.0f, 1e-2f);
}

// The span lookup is a search over the slices' distances; it must pick the span a walk from the
// first slice picks, whatever the spacing: uneven spans, a doubled slice, the ends, 400 m index
// entries, a lap's wrap and NaN.
TEST_F(RoadSlicesMapTest, SpanLookupFindsTheSpanOfAPlainWalk) {
  std::vector<game::RoadSlice> slices;
  float d = 0.0f;
  for (int i = 0; i < 300; ++i) {
    slices.push_back(test::MakeSlice({0.0f, 0.0f, d}, Vector3::forward, 12.0f, d));
    slices.back().centerPoint.position.x = static_cast<float>(i);  // tells the slices apart
    // Spans run from 1 to 5 m: i = 1 gives 1 + 7 % 5 = 3 m. The track comes to about 895 m, enough
    // for index entries beyond the first.
    d += i == 120 ? 0.0f : 1.0f + static_cast<float>((i * 7) % 5);  // slice 121 doubles slice 120
  }
  for (const bool looped : {false, true}) {
    std::vector<game::RoadSlice> copy = slices;
    RoadSlicesMap map(copy, {}, looped, false);
    ASSERT_GE(map.RoadSliceIndexesByDistanceData().size(), 2u);
    const auto natives = map.RoadSlicesNative();
    // NaN and a distance of two laps plus 1 m both have to end on the last slice. The second is
    // still past the end after the single wrap on a loop.
    std::vector<float> probes = {-3.0f, std::nanf(""), map.TrackLength() + 2.0f, 2.0f * map.TrackLength() + 1.0f};
    for (const RoadSliceNative& slice : natives) {
      probes.push_back(slice.distanceFromStart);
      probes.push_back(slice.distanceFromStart + 0.37f);
      // The largest float below a slice's distance must still belong to the span before it, which
      // catches a search that is off by one at its boundary.
      probes.push_back(std::nextafter(slice.distanceFromStart, -1.0f));
    }
    for (const float probe : probes) {
      float wrapped = probe;
      if (looped && wrapped > map.TrackLength()) wrapped -= map.TrackLength();
      if (looped && wrapped < 0.0f) wrapped += map.TrackLength();
      // The last slice stands unless the walk finds a span. NaN compares false with every
      // distance, so it ends here.
      RoadSliceNative expected = natives.back();
      for (size_t i = 1; i < natives.size(); ++i) {
        // With this comparison a distance exactly on a slice takes the span that ends there. For
        // the doubled slices 120 and 121 that is the span ending at slice 120, the first of the
        // two.
        if (wrapped <= natives[i].distanceFromStart) {
          expected = RoadSliceNative::Lerp(
              natives[i - 1], natives[i],
              game::SpanFraction(natives[i - 1].distanceFromStart, natives[i].distanceFromStart, wrapped));
          break;
        }
      }
      const RoadSliceNative actual = map.EvaluateByDistance(probe);
      EXPECT_EQ(actual.CenterPointPosition(), expected.CenterPointPosition()) << probe << " looped " << looped;
      EXPECT_EQ(actual.distanceFromStart, expected.distanceFromStart) << probe << " looped " << looped;
    }
  }
}

// Two loops side by side, the second a little higher, so slices of both accept the points between
// them: a cursor on either loop still gets the plain search's slice, the first in slice order.
TEST_F(RoadSlicesMapTest, ProjectionWithACursorTakesTheFirstAcceptingSliceWhereSectionsMeet) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(900.0f, 300);
  const float radius = 900.0f / (2.0f * engine::Mathf::PI);
  for (game::RoadSlice slice : test::CircleTrack(900.0f, 300)) {
    slice.centerPoint.position += Vector3{2.0f * radius - 6.0f, 7.0f, 0.0f};
    for (game::RoadSlicePoint& point : slice.points) point.position += Vector3{2.0f * radius - 6.0f, 7.0f, 0.0f};
    slice.distanceFromStart += 900.0f + 6.0f;
    slices.push_back(slice);
  }
  RoadSlicesMap map(slices, {}, true, false);
  const int count = static_cast<int>(map.RoadSlicesNative().size());
  int onTheOtherLoop = 0;
  for (const bool byGroups : {false, true}) {
    // The flag is static and steers every map, so one map serves both rounds: first projecting
    // without the group search, then with it.
    RoadSlicesMap::OptimizeProjectionCalculation = byGroups;
    game::RoadSliceCursor following;
    for (float d = 0.3f; d < map.TrackLength(); d += 2.3f) {
      for (const float lateral : {-8.9f, 0.0f, 8.95f}) {
        for (const float height : {0.5f, 9.0f}) {
          const Vector3 point = map.EvaluateRoadSlicePoint(d, 0.0f).position +
                                map.EvaluateByDistance(d).Right() * lateral + Vector3::up * height;
          const RoadSliceNative expected = map.Project(point);
          // A projected distance more than 100 m from the one the point was made at means that a
          // slice of the other loop accepted it, or one across the seam.
          onTheOtherLoop += std::fabs(expected.distanceFromStart - d) > 100.0f;
          // Two starting hints are tried: the cursor carried along from earlier points, and one
          // half the slice list further on, which is on the other loop. Both are copies, so the
          // carried cursor is unchanged by the comparisons.
          for (game::RoadSliceCursor cursor : {following, game::RoadSliceCursor{(following.sliceIndex + count / 2) % count}}) {
            const RoadSliceNative hinted = map.Project(point, cursor);
            EXPECT_EQ(hinted.distanceFromStart, expected.distanceFromStart) << d << " " << lateral << " " << height;
            EXPECT_EQ(hinted.CenterPointPosition(), expected.CenterPointPosition()) << d << " " << lateral;
          }
          // The result is dropped; the call is there to let the carried cursor follow the point,
          // as it would for something moving along the road.
          map.Project(point, following);
        }
      }
    }
  }
  // The last round leaves the flag on, and being static it would carry over into tests that run
  // afterwards.
  RoadSlicesMap::OptimizeProjectionCalculation = false;
  EXPECT_GT(onTheOtherLoop, 50);  // the points where the loops meet went to the earlier loop's slices
}

// Off every slice's box the full scan takes the nearest slice frame, the first of equals, as a
// transform of every frame finds it: on a circle far from the origin, for points around and
// beyond it, above and below, and at its centre, where every frame is about as near.
TEST_F(RoadSlicesMapTest, FullScanOffTheRoadTakesTheFirstNearestFrame) {
  std::vector<game::RoadSlice> slices = test::CircleTrack(1200.0f, 300);
  const Vector3 away{3000.0f, 50.0f, -2500.0f};
  for (game::RoadSlice& slice : slices) {
    slice.centerPoint.position += away;
    for (game::RoadSlicePoint& point : slice.points) point.position += away;
  }
  RoadSlicesMap map(slices, {}, false, false);
  const auto natives = map.RoadSlicesNative();
  const float radius = 1200.0f / (2.0f * engine::Mathf::PI);
  const Vector3 centre = away + Vector3{radius, 0.0f, 0.0f};
  // At the centre the frames are almost equally near, so rounding decides and the scan must break
  // ties exactly as the plain loop does. The next point is 1 cm off to one side, the last 40 m
  // straight up.
  std::vector<Vector3> points = {centre, centre + Vector3{0.01f, 0.0f, 0.0f}, centre + Vector3{0.0f, 40.0f, 0.0f}};
  // The grid reaches 200 m beyond the circle on each side. Its heights are all more than 10 m from
  // the level of the road, so even points directly over or under it are accepted by no slice.
  for (float x = -radius - 200.0f; x <= radius + 200.0f; x += 37.0f)
    for (float z = -radius - 200.0f; z <= radius + 200.0f; z += 41.0f)
      for (const float y : {-30.0f, 15.0f, 80.0f}) points.push_back(centre + Vector3{x, y, z});
  int nearestTaken = 0;
  for (const Vector3& point : points) {
    int nearest = 0;
    float nearestSqr = engine::Mathf::Infinity;
    bool accepted = false;
    for (size_t i = 0; i < natives.size(); ++i) {
      const Vector3 q = natives[i].TRSMatrixInverse().MultiplyPoint(point);
      // The 9 m limit is the 3 m margin plus half of the 12 m road width.
      if (i + 1 < natives.size() && q.z > 0.0f && q.z <= natives[i + 1].distanceFromStart - natives[i].distanceFromStart &&
          std::fabs(q.x) <= 9.0f && std::fabs(q.y) <= 10.0f)
        accepted = true;
      // Strictly less, so that the first of several equally near frames is kept.
      if (q.SqrMagnitude() < nearestSqr) {
        nearestSqr = q.SqrMagnitude();
        nearest = static_cast<int>(i);
      }
    }
    if (accepted) continue;
    ++nearestTaken;
    // The map is open, so a point behind the first slice or ahead of the last gets that slice
    // itself and does not wrap.
    const RoadSliceNative expected = FinishAsTheMapDoes(map, nearest, point, false);
    const RoadSliceNative actual = map.ProjectByFullScan(point);
    EXPECT_EQ(actual.distanceFromStart, expected.distanceFromStart) << point.x << "," << point.y << "," << point.z;
    EXPECT_EQ(actual.CenterPointPosition(), expected.CenterPointPosition()) << point.x << "," << point.z;
  }
  // The grid alone gives 22 * 20 * 3 = 1320 points, so the limit leaves some room but fails if
  // slices start to accept many of them.
  EXPECT_GT(nearestTaken, 1000);
}
