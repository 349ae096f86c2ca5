/*
 * Checks how permission to rebuild trajectories is shared out among bots: two grants a frame, and
 * no second grant to a bot until every registered bot has had one. With three bots the frames
 * therefore grant 1 and 2, then 3 alone, then 1 and 2 again. The grant count is cleared at
 * UpdateObject only if a reset was requested during the frame.
 */
#include "game/race/ai/driver/ai_trajectory_rebuild_limiter.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// One frame of three bots asking in order; returns who was granted.
std::string Frame(AITrajectoryRebuildLimiter& limiter) {
  std::string granted;
  for (int id : {1, 2, 3}) {
    limiter.RequestRebuildsLimitReset();
    if (limiter.IsTrajectoryCanBeRebuilded(id)) granted += static_cast<char>('0' + id);
  }
  limiter.UpdateObject(0.0f);
  return granted;
}

TEST(AITrajectoryRebuildLimiterTest, EveryBotRebuildsOnceBeforeAnyRebuildsAgain) {
  AITrajectoryRebuildLimiter limiter;
  for (int i = 0; i < 3; ++i) limiter.OnAgentAdded();
  EXPECT_EQ(Frame(limiter), "12");
  EXPECT_EQ(Frame(limiter), "3");
  EXPECT_EQ(Frame(limiter), "12");
  EXPECT_EQ(Frame(limiter), "3");
}

TEST(AITrajectoryRebuildLimiterTest, WithoutAResetRequestTheFrameCountCarriesOver) {
  AITrajectoryRebuildLimiter limiter;
  for (int i = 0; i < 3; ++i) limiter.OnAgentAdded();
  EXPECT_TRUE(limiter.IsTrajectoryCanBeRebuilded(1));
  EXPECT_TRUE(limiter.IsTrajectoryCanBeRebuilded(2));
  limiter.UpdateObject(0.0f);
  // Bot 3 has had no grant yet; it is refused because the two earlier grants still fill the limit.
  EXPECT_FALSE(limiter.IsTrajectoryCanBeRebuilded(3));
}

TEST(AITrajectoryRebuildLimiterTest, ALeavingBotNoLongerHoldsBackTheRound) {
  AITrajectoryRebuildLimiter limiter;
  for (int i = 0; i < 3; ++i) limiter.OnAgentAdded();
  EXPECT_EQ(Frame(limiter), "12");
  limiter.OnAgentLeft(3);
  EXPECT_EQ(limiter.AgentsCount(), 2);
  // Bots 1 and 2 make the full round now, so the next frame starts a new one.
  limiter.RequestRebuildsLimitReset();
  limiter.UpdateObject(0.0f);
  EXPECT_TRUE(limiter.IsTrajectoryCanBeRebuilded(1));

  limiter.OnAgentLeft(1);
  limiter.OnAgentLeft(2);
  // Bot 2 has already left; a repeated leave must not take the count below 0.
  limiter.OnAgentLeft(2);
  EXPECT_EQ(limiter.AgentsCount(), 0);
}

}  // namespace
}  // namespace game
