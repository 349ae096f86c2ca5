#pragma once
// A free lateral corridor along the track: lateral edges from the road centre and an extent along
// the track, front (the end a car reaches first) before back.
#include <vector>

namespace game {

struct MovementWindow {
  float leftSideLateralOffset = 0.0f;
  float rightSideLateralOffset = 0.0f;
  float frontPointDistanceFromStart = 0.0f;
  float backPointDistanceFromStart = 0.0f;
  bool isNearLethalObstacle = false;
  float LateralOffsetCenter = 0.0f;
  float Width = 0.0f;

  MovementWindow(float leftSideLateralOffset, float rightSideLateralOffset, float frontPointDistanceFromStart,
                 float backPointDistanceFromStart, bool isNearLethalObstacle);

  // Overlap along the track only; lateral offsets play no part.
  bool IsIntersectsWithArea(float otherAreaCenterDistanceFromStart, float otherAreaFrontPointDistanceFromStart,
                            float otherAreaBackPointDistanceFromStart) const;
  bool IsIntersectsWithArea(const MovementWindow& otherWindow) const;

  // Cuts the area's lateral span out of this window. Fills windowsAfterCutout with what is left
  // (this window unchanged when the area lies beside it); false, with the list empty, when the area
  // covers the window. Pieces span both this window's and the area's extent along the track.
  bool CutoutIntersectionWithArea(float areaLeftSideLateralOffset, float areaRightSideLateralOffset,
                                  float areaFrontPointDistanceFromStart, float areaBackPointDistanceFromStart,
                                  std::vector<MovementWindow>& windowsAfterCutout) const;
};

}  // namespace game
