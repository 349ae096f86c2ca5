/*
 * Pins down the arithmetic of the two range types, which share their operations but are separate
 * types. Single tests work through an ascending range, scaling, blending, random picks and JSON,
 * while a table runs both types over descending and empty ranges. The ends are used as given and
 * are not sorted, which is what makes the descending rows differ from the ascending ones.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/serialize/record.h"
#include "framework/values/float_range.h"

namespace {

using framework::FloatRange;
using framework::FloatRangeStruct;

TEST(FloatRange, OperationsOnAnAscendingRange) {
  const FloatRange range(2, 5);
  // Lerp limits t to 0..1 first, so -1 gives the min end and 3 gives the max end.
  EXPECT_FLOAT_EQ(range.Lerp(-1), 2);
  EXPECT_FLOAT_EQ(range.Lerp(0.5f), 3.5f);
  EXPECT_FLOAT_EQ(range.Lerp(3), 5);
  // Without the limit the result runs past the end: 2 + (5 - 2) * 3 = 11.
  EXPECT_FLOAT_EQ(range.LerpUnclamped(3), 11);
  EXPECT_FLOAT_EQ(range.GetInverseLerpValue(6), 1);
  EXPECT_FLOAT_EQ(range.GetInverseLerpValue(1), 0);
  // The share of the way from min to max: (2.75 - 2) / 3 = 0.25. Values outside the range are
  // limited to 0 or 1.
  EXPECT_FLOAT_EQ(range.GetInverseLerpValue(2.75f), 0.25f);
  EXPECT_FLOAT_EQ(range.Clamp(7), 5);
  EXPECT_FLOAT_EQ(range.Clamp(1), 2);
  EXPECT_FLOAT_EQ(range.Clamp(3), 3);
  // Both ends belong to the range.
  EXPECT_TRUE(range.Contains(5));
  EXPECT_TRUE(range.Contains(2));
  EXPECT_FALSE(range.Contains(5.01f));
  EXPECT_EQ(range.ToString(), "Min: 2 Max: 5");
  EXPECT_EQ(FloatRange(0.5f, -1.25f).ToString(), "Min: 0.5 Max: -1.25");
}

// Both types must agree on every shared operation, whatever the order of the ends.
struct RangeCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  float min, max;
  // t feeds both lerps; value below feeds the inverse lerp and the clamp.
  float t, lerp, unclamped;
  float value, inverse, clamped;
};

class RangeTable : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTable, BothRangeTypesUseTheEndsAsTheyAre) {
  const RangeCase& c = GetParam();
  const FloatRange range(c.min, c.max);
  const FloatRangeStruct value(c.min, c.max);
  EXPECT_FLOAT_EQ(range.Lerp(c.t), c.lerp);
  EXPECT_FLOAT_EQ(value.Lerp(c.t), c.lerp);
  EXPECT_FLOAT_EQ(range.LerpUnclamped(c.t), c.unclamped);
  EXPECT_FLOAT_EQ(value.LerpUnclamped(c.t), c.unclamped);
  EXPECT_FLOAT_EQ(range.GetInverseLerpValue(c.value), c.inverse);
  EXPECT_FLOAT_EQ(value.GetInverseLerpValue(c.value), c.inverse);
  EXPECT_FLOAT_EQ(range.Clamp(c.value), c.clamped);
  EXPECT_FLOAT_EQ(value.Clamp(c.value), c.clamped);
}

// In the first row Lerp gives 10 + (0 - 10) * 0.25 = 7.5, and the inverse gives (7.5 - 10) / (0 -
// 10) = 0.25. Clamp tests 7.5 against min first and so returns 10, although 7.5 lies between the
// ends.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeTable,
    testing::Values(
        // A descending range blends from its min end.
        RangeCase{"Descending", 10, 0, 0.25f, 7.5f, 7.5f, 7.5f, 0.25f, 10},
        // With min > max a value below min gives min and every other gives max.
        RangeCase{"DescendingClampBelowMin", 10, 0, 2, 0, -10, 5, 0.5f, 10},
        RangeCase{"DescendingClampAboveMin", 10, 0, -1, 10, 20, 11, 0, 0},
        // An empty range: inverse lerp is 0 everywhere, lerp is the one end.
        RangeCase{"EmptyBelow", 4, 4, 0.7f, 4, 4, 1, 0, 4},
        RangeCase{"EmptyAt", 4, 4, 3, 4, 4, 4, 0, 4},
        RangeCase{"EmptyAbove", 4, 4, -2, 4, 4, 9, 0, 4}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(FloatRange, ScaleChangesTheObjectAndMultiplyMakesANewOne) {
  FloatRange range(1, 3);
  FloatRange& scaled = range.Scale(2);
  // Comparing addresses proves that Scale returns the object itself and not a copy.
  EXPECT_EQ(&scaled, &range);
  EXPECT_FLOAT_EQ(range.min, 2);
  EXPECT_FLOAT_EQ(range.max, 6);

  const FloatRange product = range * 2;
  EXPECT_FLOAT_EQ(product.min, 4);
  EXPECT_FLOAT_EQ(product.max, 12);
  EXPECT_FLOAT_EQ(range.min, 2);
  EXPECT_FLOAT_EQ(range.max, 6);

  FloatRangeStruct value(1, 3);
  // Scale on the struct also changes value in place, and the result carries the same ends.
  const FloatRangeStruct returned = value.Scale(3);
  EXPECT_FLOAT_EQ(value.max, 9);
  EXPECT_FLOAT_EQ(returned.min, 3);
  EXPECT_FLOAT_EQ(returned.max, 9);
}

TEST(FloatRange, RelativeLerpAndBlendOfRanges) {
  const FloatRange speed(0, 100), pitch(1, 2);
  // 25 is a quarter of the way through speed, so pitch gives 1 + 0.25 * (2 - 1). Inputs outside
  // speed stop at the ends of pitch.
  EXPECT_FLOAT_EQ(pitch.LerpRelativeToOtherRange(speed, 25), 1.25f);
  EXPECT_FLOAT_EQ(pitch.LerpRelativeToOtherRange(speed, 250), 2);
  EXPECT_FLOAT_EQ(pitch.LerpRelativeToOtherRange(speed, -5), 1);

  // Each end is blended on its own: min from 0 to 2 gives 1, max from 10 to 20 gives 15.
  const FloatRange blend = FloatRange::Lerp(FloatRange(0, 10), FloatRange(2, 20), 0.5f);
  EXPECT_FLOAT_EQ(blend.min, 1);
  EXPECT_FLOAT_EQ(blend.max, 15);
  const FloatRange clamped = FloatRange::Lerp(FloatRange(0, 10), FloatRange(2, 20), 4);
  EXPECT_FLOAT_EQ(clamped.min, 2);
  EXPECT_FLOAT_EQ(clamped.max, 20);
  const FloatRangeStruct structBlend = FloatRangeStruct::Lerp({0, 10}, {2, 20}, -1);
  EXPECT_FLOAT_EQ(structBlend.min, 0);
  EXPECT_FLOAT_EQ(structBlend.max, 10);

  const FloatRangeStruct converted = FloatRange(3, 7);
  EXPECT_FLOAT_EQ(converted.min, 3);
  EXPECT_FLOAT_EQ(converted.max, 7);
}

TEST(FloatRange, RandomStaysBetweenTheEndsInEitherOrder) {
  // A fixed seed makes the draws the same on each run.
  engine::Random::Seed(7);
  for (int i = 0; i < 200; ++i) {
    const float up = FloatRange(2, 3).Random();
    EXPECT_GE(up, 2);
    EXPECT_LE(up, 3);
    // The ends are swapped here, yet the bounds to check stay 2 and 3.
    const float down = FloatRangeStruct(3, 2).Random();
    EXPECT_GE(down, 2);
    EXPECT_LE(down, 3);
  }
  EXPECT_FLOAT_EQ(FloatRange(4, 4).Random(), 4);
}

TEST(FloatRange, JsonIsAnObjectOfMinAndMax) {
  EXPECT_EQ(engine::ToJson(FloatRange(0.5f, 2)), R"({"min":0.5,"max":2.0})");
  FloatRange read(9, 9);
  ASSERT_TRUE(engine::FromJson(R"({"max":-3.25})", read));
  EXPECT_FLOAT_EQ(read.min, 9);  // a missing end keeps its value
  EXPECT_FLOAT_EQ(read.max, -3.25f);
  FloatRangeStruct value;
  ASSERT_TRUE(engine::FromJson(R"({"min":1,"max":2})", value));
  EXPECT_FLOAT_EQ(value.min, 1);
  EXPECT_FLOAT_EQ(value.max, 2);
  // A JSON array is refused even though it holds two numbers.
  EXPECT_FALSE(engine::FromJson("[1,2]", read));
}

}  // namespace
