/*
 * Tests a stretch of free road against an area and cuts the area out of it sideways. A window
 * spans lateral offsets from left to right and distances from front to back, where front is the
 * smaller distance. The overlap test looks only along the track and the cutout decides only by
 * lateral offsets, so neither replaces the other.
 */
#include "game/race/ai/movement_window.h"

#include "engine/math/scalar.h"

namespace game {

// The names in these initializers mean the parameters, so the centre and width don't depend on the
// order of the fields.
MovementWindow::MovementWindow(float leftSideLateralOffset, float rightSideLateralOffset,
                               float frontPointDistanceFromStart, float backPointDistanceFromStart,
                               bool isNearLethalObstacle)
    : leftSideLateralOffset(leftSideLateralOffset),
      rightSideLateralOffset(rightSideLateralOffset),
      frontPointDistanceFromStart(frontPointDistanceFromStart),
      backPointDistanceFromStart(backPointDistanceFromStart),
      isNearLethalObstacle(isNearLethalObstacle),
      LateralOffsetCenter((leftSideLateralOffset + rightSideLateralOffset) * 0.5f),
      Width(rightSideLateralOffset - leftSideLateralOffset) {}

bool MovementWindow::IsIntersectsWithArea(float otherAreaCenterDistanceFromStart,
                                          float otherAreaFrontPointDistanceFromStart,
                                          float otherAreaBackPointDistanceFromStart) const {
  const float front = frontPointDistanceFromStart;
  const float back = backPointDistanceFromStart;
  const float areaFront = otherAreaFrontPointDistanceFromStart;
  const float areaBack = otherAreaBackPointDistanceFromStart;
  if (back < areaFront) return false;
  // Strict comparisons: spans that merely touch don't intersect.
  if ((areaFront < front && front < areaBack) || (areaFront < back && back < areaBack)) return true;
  // Catches an area lying inside the window, or one with the same ends: for 10 to 20 against 12 to
  // 18 neither window end is inside, but the centre 15 is.
  return front < otherAreaCenterDistanceFromStart && otherAreaCenterDistanceFromStart < back;
}

bool MovementWindow::IsIntersectsWithArea(const MovementWindow& otherWindow) const {
  return IsIntersectsWithArea(
      (otherWindow.frontPointDistanceFromStart + otherWindow.backPointDistanceFromStart) * 0.5f,
      otherWindow.frontPointDistanceFromStart, otherWindow.backPointDistanceFromStart);
}

bool MovementWindow::CutoutIntersectionWithArea(float areaLeftSideLateralOffset, float areaRightSideLateralOffset,
                                                float areaFrontPointDistanceFromStart,
                                                float areaBackPointDistanceFromStart,
                                                std::vector<MovementWindow>& windowsAfterCutout) const {
  // This window must not be an element of the list, since its fields are read after the clear.
  windowsAfterCutout.clear();
  const float left = leftSideLateralOffset;
  const float right = rightSideLateralOffset;
  const float areaLeft = areaLeftSideLateralOffset;
  const float areaRight = areaRightSideLateralOffset;
  if (right <= areaLeft || left >= areaRight) {
    windowsAfterCutout.push_back(*this);
    return true;
  }
  // Fully covered: false with an empty list means no free width is left.
  if (areaLeft <= left && right <= areaRight) return false;

  // The pieces cover both lengths, so 10 to 20 cut by 15 to 30 gives 10 to 30.
  const float front = engine::Mathf::Min(frontPointDistanceFromStart, areaFrontPointDistanceFromStart);
  const float back = engine::Mathf::Max(backPointDistanceFromStart, areaBackPointDistanceFromStart);
  // Offsets -4 to 4 cut by -1 to 2 leave -4 to -1 and 2 to 4. An area over one edge leaves a
  // single piece.
  if (left < areaLeft) windowsAfterCutout.emplace_back(left, areaLeft, front, back, isNearLethalObstacle);
  if (right > areaRight) windowsAfterCutout.emplace_back(areaRight, right, front, back, isNearLethalObstacle);
  return true;
}

}  // namespace game
