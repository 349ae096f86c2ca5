/*
 * Pins scalar helpers at their edges through one table of calls and expected values, then drives
 * SmoothDamp step by step. SmoothDamp keeps its state in the velocity passed by reference, so the
 * tests reset that variable between independent runs and carry it over within a run.
 */
#include <gtest/gtest.h>

#include "engine/math/scalar.h"

namespace engine {
namespace {

// The got field holds a finished result, so rows can call functions with different signatures and
// the loop merely compares numbers.
struct ScalarCase {
  const char* name;
  float got;
  float want;
};

TEST(Mathf, EdgeCases) {
  // With min above max, the lower bound wins first: 3 is below 5 and gives 5, while 9 passes that
  // test and drops to 1. PingPong(-1, 3) wraps -1 into 0..6 as 5, then folds back to 3 - |5 - 3| =
  // 1. SmoothStep at 0.25 is 3 × 0.0625 - 2 × 0.015625 = 0.15625. LerpAngle gives 350 + 10 = 360,
  // not wrapped to 0.
  const ScalarCase cases[] = {
      {"Clamp inside", Mathf::Clamp(3.0f, 1.0f, 5.0f), 3.0f},
      {"Clamp with min > max, below min", Mathf::Clamp(0.0f, 5.0f, 1.0f), 5.0f},
      {"Clamp with min > max, between them", Mathf::Clamp(3.0f, 5.0f, 1.0f), 5.0f},
      {"Clamp with min > max, above min", Mathf::Clamp(9.0f, 5.0f, 1.0f), 1.0f},
      {"Lerp clamps t", Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f},
      {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f},
      {"InverseLerp", Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f},
      {"InverseLerp reversed range", Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f},
      {"InverseLerp clamps", Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f},
      {"InverseLerp a == b", Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f},
      {"Repeat", Mathf::Repeat(7.5f, 3.0f), 1.5f},
      {"Repeat negative", Mathf::Repeat(-0.5f, 3.0f), 2.5f},
      {"PingPong rising", Mathf::PingPong(1.0f, 3.0f), 1.0f},
      {"PingPong falling", Mathf::PingPong(4.0f, 3.0f), 2.0f},
      {"PingPong negative", Mathf::PingPong(-1.0f, 3.0f), 1.0f},
      {"DeltaAngle across 360", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
      {"DeltaAngle backwards", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
      {"LerpAngle across 360", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
      {"LerpAngle clamps t", Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f},
      {"MoveTowards caps", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
      {"MoveTowards lands", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
      {"MoveTowardsAngle short way", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
      {"SmoothStep midpoint", Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f},
      {"SmoothStep quarter", Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f},
      {"Round 2.5 to even", Mathf::Round(2.5f), 2.0f},
      {"Round 3.5 to even", Mathf::Round(3.5f), 4.0f},
      {"Round -2.5 to even", Mathf::Round(-2.5f), -2.0f},
      {"Round 2.6", Mathf::Round(2.6f), 3.0f},
      {"RoundToInt 2.5", static_cast<float>(Mathf::RoundToInt(2.5f)), 2.0f},
      {"RoundToInt -3.5", static_cast<float>(Mathf::RoundToInt(-3.5f)), -4.0f},
      {"FloorToInt negative", static_cast<float>(Mathf::FloorToInt(-1.5f)), -2.0f},
      {"CeilToInt negative", static_cast<float>(Mathf::CeilToInt(-1.5f)), -1.0f},
      {"Sign of 0", Mathf::Sign(0.0f), 1.0f},
      {"Sign of -0", Mathf::Sign(-0.0f), 1.0f},
      {"Sign negative", Mathf::Sign(-3.0f), -1.0f},
  };
  for (const ScalarCase& c : cases) {
    EXPECT_NEAR(c.got, c.want, 1e-5f) << c.name;
  }
}

TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // A gap of 0.001 at 1 is refused, yet 0.5 at a million passes, being a relative difference of
  // 5e-7.
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // scales with magnitude
}

TEST(Mathf, SmoothDampStaysFiniteWithZeroTimes) {
  float velocity = 2.0f;
  // With a time step of 0, deriving velocity from distance over time would divide by zero. The
  // value must hold still.
  const float still = Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 100.0f, 0.0f);
  EXPECT_FLOAT_EQ(still, 1.0f);
  EXPECT_TRUE(Mathf::IsFinite(velocity));

  velocity = 0.0f;
  // At the target the distance is zero too, so the same division would be 0 / 0.
  const float atTarget = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 100.0f, 0.0f);
  EXPECT_FLOAT_EQ(atTarget, 5.0f);
  EXPECT_TRUE(Mathf::IsFinite(velocity));

  velocity = 0.0f;
  // A smoothing time of 0 would make the spring rate infinite unless it is given a floor.
  const float instant = Mathf::SmoothDamp(0.0f, 5.0f, velocity, 0.0f, Mathf::Infinity, 0.02f);
  EXPECT_TRUE(Mathf::IsFinite(instant));
  EXPECT_TRUE(Mathf::IsFinite(velocity));
  EXPECT_LE(instant, 5.0f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  for (int i = 0; i < 200; ++i) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    // ASSERT stops at the first overshoot. The 200 steps cover 3.3 seconds, nearly 17 smoothing
    // times, enough to settle.
    ASSERT_LE(value, 10.0f);
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
  float velocity = 0.0f;
  // The target is far off and the smoothing time short, so the speed cap decides: 5 × 0.1 = 0.5 at
  // the most.
  const float next = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 5.0f, 0.1f);
  EXPECT_LE(next, 5.0f * 0.1f + 1e-4f);
}

}  // namespace
}  // namespace engine
