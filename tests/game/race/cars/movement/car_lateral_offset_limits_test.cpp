/*
 * Checks how far a car may sit from the road's centre line, and that distance as a share from -1
 * to 1, with tables of road widths and car half widths.
 */
#include "game/race/cars/movement/car_lateral_offset_limits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace game::CarLateralOffsetLimits;

// The smaller of the two widths counts: (12, 8) gives 8 / 2 - 1.05 × 1 = 2.95.
TEST(CarLateralOffsetLimitsTest, AllowedHalfRangeKeepsTheCarInsideAndNeverGoesNegative) {
  struct Case {
    float widthHere, widthAhead, halfWidth, allowed;
  };
  const Case cases[] = {
      {12.0f, 12.0f, 1.0f, 4.95f},   // 6 - 1.05
      {12.0f, 8.0f, 1.0f, 2.95f},    // the narrower road ahead counts
      {8.0f, 12.0f, 1.0f, 2.95f},
      {2.1f, 12.0f, 1.0f, 0.0f},     // exactly 1.05 car widths
      {2.0f, 12.0f, 1.0f, 0.0f},     // narrower: 0, not -0.05
      {0.0f, 0.0f, 1.25f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MaxLateralOffsetAllowed(c.widthHere, c.widthAhead, c.halfWidth), c.allowed, 1e-5f)
        << c.widthHere << " " << c.widthAhead;
  }
}

TEST(CarLateralOffsetLimitsTest, NormalizedOffsetIsZeroWhereThereIsNoRange) {
  struct Case {
    float offset, width, halfWidth, normalized;
  };
  // A width of 12 allows 4.95 either way, so 2.475 / 4.95 = 0.5. The last three rows have no range
  // to divide by and must give 0.
  const Case cases[] = {
      {2.475f, 12.0f, 1.0f, 0.5f},
      {-2.475f, 12.0f, 1.0f, -0.5f},
      {7.0f, 12.0f, 1.0f, 1.0f},     // off the allowed range: clamped
      {-7.0f, 12.0f, 1.0f, -1.0f},
      {0.3f, 2.1f, 1.0f, 0.0f},      // denominator 0
      {0.3f, 2.0f, 1.0f, 0.0f},      // denominator negative: would flip the sign
      {0.0f, 2.1f, 1.0f, 0.0f},      // 0 / 0
  };
  for (const Case& c : cases) {
    const float normalized = NormalizedLateralOffset(c.offset, c.width, c.halfWidth);
    // Width 2.1 with offset 0 is the row that a plain division would turn into NaN.
    EXPECT_FALSE(std::isnan(normalized));
    EXPECT_NEAR(normalized, c.normalized, 1e-5f) << c.offset << " " << c.width;
  }
}

}  // namespace
