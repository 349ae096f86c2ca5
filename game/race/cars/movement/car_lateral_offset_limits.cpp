/*
 * Turns road width and car width into a steering range around the road centre. The raw half range
 * may be negative, so each public function handles that case before using it.
 */
#include "game/race/cars/movement/car_lateral_offset_limits.h"

#include "engine/math/scalar.h"

namespace game::CarLateralOffsetLimits {

namespace {
float HalfRange(float roadSliceWidth, float carHalfWidth) {
  return roadSliceWidth * 0.5f - carHalfWidth * BoundsWidthMultiplierForLaterOffsetClamping;
}
}  // namespace

float AllowedHalfRange(float roadSliceWidth, float carHalfWidth) {
  return engine::Mathf::Max(0.0f, HalfRange(roadSliceWidth, carHalfWidth));
}

float MaxLateralOffsetAllowed(float currentSliceWidth, float sliceAheadWidth, float carHalfWidth) {
  return AllowedHalfRange(engine::Mathf::Min(currentSliceWidth, sliceAheadWidth), carHalfWidth);
}

float NormalizedLateralOffset(float lateralOffset, float roadSliceWidth, float carHalfWidth) {
  const float range = HalfRange(roadSliceWidth, carHalfWidth);
  // Also catches NaN. On a 10 m road with half width 1 the range is 3.95, so an offset of 1.975
  // gives 0.5.
  if (!(range > 0.0f)) return 0.0f;
  return engine::Mathf::Clamp(lateralOffset / range, -1.0f, 1.0f);
}

}  // namespace game::CarLateralOffsetLimits
