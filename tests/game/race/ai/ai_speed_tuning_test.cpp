#include "game/race/ai/driver/ai_speed_tuning.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/curve/animation_curve.h"
#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/record.h"
#include "game/data/parameters/ai_parameters.h"

namespace game {
namespace {

constexpr float kCarMax = 240.0f;

class AISpeedTuningTest : public testing::Test {
 protected:
  AISpeedTuningTest() {
    const engine::AnimationCurve linear = engine::AnimationCurve::LinearZeroToOne();
    p.MaxSpeedBeforePlayerCarAtMinDistance = 230.0f;
    p.PercentOfPlayerCarSpeedOverDistanceBeforePlayer = {1.0f, 0.85f};
    p.BotCarSpeedFactorChangingOverDistanceBeforePlayerCurve = linear;
    p.SpeedTuningWhileBehindPlayerStartingParameters = {{30.0f, 150.0f}, {0.9f, 1.1f}, linear};
    p.SpeedTuningWhileBehindPlayerEndingParameters = {{20.0f, 100.0f}, {0.95f, 1.05f}, linear};
    p.SpeedTuningWhileBehindPlayerParametersBlendingCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    p.PlayerLowSpeedThreshold = 30.0f;
    p.BotCarMaxSpeedIfPlayerSpeedIsLow = 60.0f;
    p.DistanceBehindPlayerToEnableMaxSpeedBoost = 60.0f;
    p.DistanceBeforePlayerToDisableMaxSpeedBoostRandomRange = {20.0f, 20.0f};
    p.SpeedBoostPlayerMaxSpeedPercentRandomRange = {1.1f, 1.1f};
    p.TrackPercentWithAllowedMaxSpeedBoost = 0.85f;
    p.AbsoluteDistanceToPlayerToDisableSpeedTuningOnLoopedTrack = 50.0f;
    p.MaxSpeedBoostFadeOutCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    state.speedTuningIfBeforePlayerCarStartDistance = 50.0f;
    state.speedTuningIfBeforePlayerCarEndDistance = 150.0f;
    state.maxSpeedAllowedIfBeforePlayerCarAtMaxDistance = 180.0f;
    state.maxSpeedBoostChangingOverCourseOfTheTrack = linear;

    in.playerSpeedKmPerHour = 150.0f;
    in.carMaxSpeedKmPerHour = kCarMax;
  }

  AISpeedLimits Step(float distanceToPlayer) {
    in.distanceToPlayer = distanceToPlayer;
    return AISpeedTuning::Process(p, state, in);
  }

  AIParameters p;
  AISpeedTuningState state;
  AISpeedTuningInput in;
};

TEST_F(AISpeedTuningTest, CapAheadOfThePlayerStartsAtTheStartDistanceAndFallsToTheFarCap) {
  struct Case {
    float lead;
    float playerSpeed;
    float expectedMax;
  };
  const Case cases[] = {
      {30.0f, 150.0f, kCarMax},   // nearer than the start distance: only the profile boost (1.0)
      {60.0f, 150.0f, 225.0f},    // lerp(230, 180, 0.1)
      {150.0f, 150.0f, 180.0f},   // the far cap
      {400.0f, 150.0f, 180.0f},   // clamped beyond the end distance
      {150.0f, 250.0f, 212.5f},   // a fast player lifts the cap to 85 % of its speed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lead);
    in.playerSpeedKmPerHour = c.playerSpeed;
    const AISpeedLimits limits = Step(-c.lead);
    EXPECT_FLOAT_EQ(limits.maxSpeedKmPerHourOverride, c.expectedMax);
    EXPECT_EQ(limits.minSpeedKmPerHour, -1.0f);
  }
}

TEST_F(AISpeedTuningTest, CapAheadNeverExceedsTheBoostedTopSpeedAndTreatsARespawningPlayerAsStopped) {
  in.carMaxSpeedKmPerHour = 200.0f;
  EXPECT_FLOAT_EQ(Step(-60.0f).maxSpeedKmPerHourOverride, 200.0f);
  in.carMaxSpeedKmPerHour = kCarMax;
  in.isPlayerRespawning = true;
  in.playerSpeedKmPerHour = 300.0f;
  EXPECT_FLOAT_EQ(Step(-150.0f).maxSpeedKmPerHourOverride, 180.0f);
}

TEST_F(AISpeedTuningTest, MinimumSpeedBehindThePlayerFollowsItsSpeedOverTheGap) {
  struct Case {
    float behind;
    bool lastLap;
    float expectedMin;
  };
  const Case cases[] = {
      {20.0f, false, -1.0f},            // nearer than the starting set's range
      {90.0f, false, 150.0f},           // 1.0 x 150
      {200.0f, false, 165.0f},          // 1.1 x 150, clamped
      {25.0f, true, 0.95625f * 150.0f}, // last lap, blend 1: the ending set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behind);
    in.isOnLastLap = c.lastLap;
    p.SpeedTuningWhileBehindPlayerParametersBlendingCurve =
        engine::AnimationCurve::Constant(0.0f, 1.0f, c.lastLap ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Step(c.behind).minSpeedKmPerHour, c.expectedMin);
  }
}

TEST_F(AISpeedTuningTest, NoMinimumSpeedWhenTheBotIsNotAlignedWithTheRoadOrThePlayerRespawns) {
  in.isAlignedWithRoad = false;
  EXPECT_EQ(Step(90.0f).minSpeedKmPerHour, -1.0f);
  in.isAlignedWithRoad = true;
  in.isPlayerRespawning = true;
  EXPECT_EQ(Step(90.0f).minSpeedKmPerHour, -1.0f);
}

TEST_F(AISpeedTuningTest, SlowPlayerOnTheSameLapCapsTheBotAndEndsItsCatchUpBoost) {
  state.isCatchUpMaxSpeedBoostEnabled = true;
  state.catchUpMaxSpeedBoostSpeedPercent = 1.1f;
  in.playerSpeedKmPerHour = 30.0f;  // at the threshold counts as slow
  state.maxSpeedBoostPercentAtTheStart = state.maxSpeedBoostPercentAtTheEnd = 1.2f;
  const AISpeedLimits limits = Step(10.0f);
  EXPECT_FLOAT_EQ(limits.maxSpeedKmPerHourOverride, 60.0f);
  EXPECT_FALSE(state.isCatchUpMaxSpeedBoostEnabled);

  in.isSameLap = false;  // a lap apart the player's speed says nothing about the bot
  EXPECT_FLOAT_EQ(Step(10.0f).maxSpeedKmPerHourOverride, 1.2f * kCarMax);
}

TEST_F(AISpeedTuningTest, CatchUpBoostStartsFarBehindAndFadesOutAheadOfThePlayer) {
  EXPECT_FLOAT_EQ(Step(59.0f).maxSpeedKmPerHourOverride, kCarMax);
  EXPECT_FALSE(state.isCatchUpMaxSpeedBoostEnabled);

  EXPECT_FLOAT_EQ(Step(60.0f).maxSpeedKmPerHourOverride, 1.1f * kCarMax);
  EXPECT_TRUE(state.isCatchUpMaxSpeedBoostEnabled);
  EXPECT_FLOAT_EQ(state.catchUpMaxSpeedBoostDisableDistance, 20.0f);

  EXPECT_FLOAT_EQ(Step(-10.0f).maxSpeedKmPerHourOverride, 1.05f * kCarMax);  // half way to 20 m
  EXPECT_TRUE(state.isCatchUpMaxSpeedBoostEnabled);
  EXPECT_FLOAT_EQ(Step(-25.0f).maxSpeedKmPerHourOverride, kCarMax);  // beyond 20 m: gone
  EXPECT_FALSE(state.isCatchUpMaxSpeedBoostEnabled);
}

TEST_F(AISpeedTuningTest, CatchUpBoostEndsNearTheFinishOfTheLastLap) {
  Step(80.0f);
  ASSERT_TRUE(state.isCatchUpMaxSpeedBoostEnabled);
  in.isOnLastLap = true;
  in.racePercent = 0.9f;
  state.isCatchUpMaxSpeedBoostEnabled = true;
  in.distanceToPlayer = 10.0f;
  AISpeedTuning::Process(p, state, in);
  EXPECT_FALSE(state.isCatchUpMaxSpeedBoostEnabled);
}

TEST_F(AISpeedTuningTest, ProfileBoostFollowsItsCurveOverTheRace) {
  state.maxSpeedBoostPercentAtTheStart = 1.0f;
  state.maxSpeedBoostPercentAtTheEnd = 1.2f;
  in.racePercent = 0.5f;
  EXPECT_FLOAT_EQ(Step(5.0f).maxSpeedKmPerHourOverride, 1.1f * kCarMax);
}

TEST_F(AISpeedTuningTest, LoopedTrackLapApartButCloseAlongTheLoopGetsNoTuning) {
  in.isTrackLooped = true;
  in.trackLength = 1000.0f;
  in.isSameLap = false;
  in.ownDistanceFromStart = 990.0f;
  in.playerDistanceFromStart = 10.0f;  // 20 m apart across the start
  state.isCatchUpMaxSpeedBoostEnabled = true;
  const AISpeedLimits close = Step(1020.0f);
  EXPECT_EQ(close.minSpeedKmPerHour, -1.0f);
  EXPECT_FALSE(state.isCatchUpMaxSpeedBoostEnabled);

  in.playerDistanceFromStart = 300.0f;  // 310 m apart: tuned again
  EXPECT_GT(Step(1310.0f).minSpeedKmPerHour, 0.0f);
  EXPECT_TRUE(state.isCatchUpMaxSpeedBoostEnabled);
}

TEST_F(AISpeedTuningTest, OffTheRoadNothingButTheBoostsApplies) {
  in.isAboveRoad = false;
  const AISpeedLimits limits = Step(90.0f);
  EXPECT_EQ(limits.minSpeedKmPerHour, -1.0f);
  EXPECT_FLOAT_EQ(limits.maxSpeedKmPerHourOverride, kCarMax);
}

// The shipped hold on bots ahead of the player: whatever a bot drew for its race, it is held like
// every other bot at the same lead, a bot further ahead is never allowed more than one nearer, and
// far ahead of a player at full pace it is slower than the player.
// A draw that held one bot less than the others would let the same car win a seed on every level
// (the draws of a car index are the same on every level), and a cap that rose with the lead would
// let the front of a held pack run away instead of closing up.
TEST(AISpeedTuningShippedTest, EveryBotAheadOfThePlayerIsHeldAlikeAndThePackClosesUp) {
  const std::optional<std::string> text = engine::ResourceStore::ReadFile(
      engine::AssetRoots::Find().source / "Parameters" / "AIParameters.json");
  ASSERT_TRUE(text.has_value());
  AIParameters shipped;
  ASSERT_TRUE(engine::FromJson(*text, shipped));
  constexpr float kTopSpeed = 245.0f;
  constexpr int kBots = 32;
  std::vector<AISpeedTuningState> bots(kBots);
  engine::Random::Seed(7);
  for (AISpeedTuningState& bot : bots) bot.DrawRaceValues(shipped);

  for (const float playerSpeed : {120.0f, 180.0f, 215.0f, 240.0f}) {
    float previousCap = kTopSpeed;
    for (float lead = 0.0f; lead <= 200.0f; lead += 2.5f) {
      SCOPED_TRACE(testing::Message() << "player " << playerSpeed << " km/h, lead " << lead << " m");
      AISpeedTuningInput in;
      in.distanceToPlayer = -lead;
      in.playerSpeedKmPerHour = playerSpeed;
      in.carMaxSpeedKmPerHour = kTopSpeed;
      float lowest = kTopSpeed;
      float highest = 0.0f;
      for (AISpeedTuningState& bot : bots) {
        const float cap = AISpeedTuning::Process(shipped, bot, in).maxSpeedKmPerHourOverride;
        lowest = std::min(lowest, cap);
        highest = std::max(highest, cap);
      }
      EXPECT_LE(highest - lowest, 1.0f);
      EXPECT_LE(highest, previousCap + 0.01f);
      previousCap = highest;
    }
    // Far ahead of a player at full pace a bot is slower, so a player who drives well closes in.
    if (playerSpeed >= 200.0f) {
      EXPECT_LT(previousCap, playerSpeed);
    }
  }
}

}  // namespace
}  // namespace game
