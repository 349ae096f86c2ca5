#pragma once
// How far from the road centre a car may be steered. The car keeps 1.05 of its half width from
// each edge; on a road narrower than that the allowance is 0, never negative (a negative one would
// turn the clamp inside out and throw the car to the far edge).
namespace game::CarLateralOffsetLimits {

inline constexpr float BoundsWidthMultiplierForLaterOffsetClamping = 1.05f;

// Half range allowed on a slice of the given width for a car of the given half width (bounds
// extents x), 0 at least.
float AllowedHalfRange(float roadSliceWidth, float carHalfWidth);

// The half range for the look-ahead target: the narrower of the slice under the car and the one
// ahead counts.
float MaxLateralOffsetAllowed(float currentSliceWidth, float sliceAheadWidth, float carHalfWidth);

// The offset as a fraction of the allowed half range, in [-1, 1]; 0 when there is no range.
float NormalizedLateralOffset(float lateralOffset, float roadSliceWidth, float carHalfWidth);

}  // namespace game::CarLateralOffsetLimits
