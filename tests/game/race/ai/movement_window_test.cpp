/*
 * Checks the free corridors a car can drive through, each a lateral range over a stretch of track.
 * Cutting an obstacle's area out of a corridor leaves zero, one or two pieces, while the overlap
 * test decides from the distances along the track alone. Interpolation between trajectory points
 * is covered as well.
 */
#include "game/race/ai/movement_window.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/race/ai/car_movement_trajectory_point.h"

namespace {

using game::MovementWindow;

// Holds the lateral edges alone, so the expected pieces can be written briefly and compared
// exactly.
struct Piece {
  float left;
  float right;
  bool operator==(const Piece&) const = default;
};

std::vector<Piece> Lateral(const std::vector<MovementWindow>& windows) {
  std::vector<Piece> pieces;
  for (const MovementWindow& window : windows) pieces.push_back({window.leftSideLateralOffset, window.rightSideLateralOffset});
  return pieces;
}

TEST(MovementWindowTest, ConstructorSetsCentreAndWidth) {
  // The centre is (-4 + 1) / 2 = -1.5 and the width 1 - (-4) = 5.
  const MovementWindow window(-4.0f, 1.0f, 10.0f, 20.0f, true);
  EXPECT_EQ(window.LateralOffsetCenter, -1.5f);
  EXPECT_EQ(window.Width, 5.0f);
}

TEST(MovementWindowTest, CutoutLeavesWhatTheAreaDoesNotCover) {
  struct Case {
    float areaLeft;
    float areaRight;
    bool kept;
    std::vector<Piece> pieces;
  };
  const Case cases[] = {
      {-4.0f, 1.0f, true, {{1.0f, 4.0f}}},
      {1.0f, 4.0f, true, {{-4.0f, 1.0f}}},
      {-5.0f, 5.0f, false, {}},
      {-1.0f, 1.0f, true, {{-4.0f, -1.0f}, {1.0f, 4.0f}}},
      {4.0f, 6.0f, true, {{-4.0f, 4.0f}}},  // beside: the window unchanged
  };
  const MovementWindow window(-4.0f, 4.0f, 10.0f, 20.0f, true);
  for (const Case& c : cases) {
    std::vector<MovementWindow> pieces{window};  // left over from an earlier cut
    // The result says whether anything is left. The output is replaced, not appended to: the fully
    // covered case must turn the leftover entry into an empty list.
    EXPECT_EQ(window.CutoutIntersectionWithArea(c.areaLeft, c.areaRight, 15.0f, 25.0f, pieces), c.kept);
    EXPECT_EQ(Lateral(pieces), c.pieces) << "area [" << c.areaLeft << ", " << c.areaRight << "]";
  }
}

TEST(MovementWindowTest, CutPiecesSpanBothExtentsAndKeepTheLethalMark) {
  const MovementWindow window(-4.0f, 4.0f, 10.0f, 20.0f, true);
  std::vector<MovementWindow> pieces;
  window.CutoutIntersectionWithArea(-1.0f, 1.0f, 15.0f, 25.0f, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  for (const MovementWindow& piece : pieces) {
    // The window runs from 10 to 20 and the area from 15 to 25, so each piece takes the smaller
    // front, 10, and the larger back, 25.
    EXPECT_EQ(piece.frontPointDistanceFromStart, 10.0f);
    EXPECT_EQ(piece.backPointDistanceFromStart, 25.0f);
    EXPECT_TRUE(piece.isNearLethalObstacle);
  }
  window.CutoutIntersectionWithArea(4.0f, 6.0f, 15.0f, 25.0f, pieces);
  EXPECT_EQ(pieces[0].backPointDistanceFromStart, 20.0f) << "a window beside the area stays as it was";
}

TEST(MovementWindowTest, OverlapLooksOnlyAlongTheTrack) {
  // Laterally this window is far from the -1 to 1 used below, so a lateral check would make every
  // overlapping case fail.
  const MovementWindow window(100.0f, 200.0f, 10.0f, 20.0f, false);
  struct Case {
    float front;
    float back;
    bool overlaps;
  };
  const Case cases[] = {
      {21.0f, 30.0f, false},  // wholly ahead
      {0.0f, 9.0f, false},    // wholly behind
      {5.0f, 15.0f, true},    // the window's front inside
      {15.0f, 25.0f, true},   // the window's back inside
      {12.0f, 18.0f, true},   // the area inside: its centre lies in the window
      {5.0f, 25.0f, true},    // the window inside the area
      {10.0f, 20.0f, true},   // the same extent
      {20.0f, 30.0f, false},  // touching at the back
  };
  for (const Case& c : cases) {
    // This overload takes the area's centre first, for instance 15 for the area from 12 to 18; the
    // overload taking a window must agree with it.
    EXPECT_EQ(window.IsIntersectsWithArea((c.front + c.back) * 0.5f, c.front, c.back), c.overlaps)
        << "[" << c.front << ", " << c.back << "]";
    EXPECT_EQ(window.IsIntersectsWithArea(MovementWindow(-1.0f, 1.0f, c.front, c.back, false)), c.overlaps);
  }
}

TEST(CarMovementTrajectoryPointTest, LerpClampsAndCarriesTheLethalMark) {
  const game::CarMovementTrajectoryPoint a{10.0f, -2.0f, false};
  const game::CarMovementTrajectoryPoint b{20.0f, 2.0f, true};
  const auto middle = game::CarMovementTrajectoryPoint::Lerp(a, b, 0.5f);
  EXPECT_EQ(middle.distanceFromStart, 15.0f);
  EXPECT_EQ(middle.lateralOffset, 0.0f);
  // One lethal end is enough to mark the point between them.
  EXPECT_TRUE(middle.isNearLethalObstacle);
  // A factor of 2 is held at 1, which gives the second point's 20 instead of 30.
  EXPECT_EQ(game::CarMovementTrajectoryPoint::Lerp(a, b, 2.0f).distanceFromStart, 20.0f);
}

}  // namespace
