/*
 * Steps single timers by hand and fixes the contract the other timer code builds on. Update adds a
 * delta and returns true once the timer is not running, whether it completed in this step,
 * earlier, or was stopped. On completion the timer turns inactive first and then runs its
 * callbacks, so a callback may start it again. The TimerClock tests add the engine clock, for the
 * Update that takes its delta from the frame, and the variant that reports progress on each step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "framework/timers/base_timer.h"
#include "framework/timers/timer_with_update_callback.h"
#include "tests/support/engine_fixture.h"

namespace {

using framework::BaseTimer;

TEST(BaseTimer, CompletesOnTheFirstStepThatReachesTheDuration) {
  int done = 0;
  BaseTimer timer(1.0f, true, [&] { ++done; }, false);
  EXPECT_FALSE(timer.Update(0.5f));
  EXPECT_FALSE(timer.Update(0.4f));
  EXPECT_TRUE(timer.Update(0.1f));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(timer.IsActive());
  EXPECT_TRUE(timer.CanBeUsed());
  EXPECT_TRUE(timer.Update(5.0f));  // an inactive step changes nothing
  EXPECT_EQ(done, 1);
}

// Elapsed time is kept as it is: 1.5 of 1.0 gives progress 1.5 and -0.5 left. Start sets it back
// to 0, so the extra half second doesn't count towards the next run.
TEST(BaseTimer, OvershootIsNotClampedOrCarried) {
  BaseTimer timer(1.0f, true, nullptr, false);
  EXPECT_TRUE(timer.Update(1.5f));
  EXPECT_FLOAT_EQ(timer.Progress(), 1.5f);
  EXPECT_FLOAT_EQ(timer.TimeLeft(), -0.5f);
  timer.Start();
  EXPECT_FLOAT_EQ(timer.Progress(), 0.0f);
}

TEST(BaseTimer, DurationZeroOrLessCompletesOnTheFirstStep) {
  for (float duration : {0.0f, -1.0f}) {
    int done = 0;
    BaseTimer timer(duration, true, [&] { ++done; }, false);
    EXPECT_TRUE(timer.Update(0.0f));
    EXPECT_EQ(done, 1);
  }
  BaseTimer zero(0.0f, true, nullptr, false);
  zero.Update(0.0f);
  // Elapsed 0 divided by duration 0 is not a number, so code that reads Progress must not use a
  // zero duration.
  EXPECT_FALSE(std::isfinite(zero.Progress()));
}

TEST(BaseTimer, CallbackMayRestartItsOwnTimer) {
  BaseTimer timer;
  int runs = 0;
  timer.Start(1.0f, [&] {
    // Start without a callback keeps the present one. Each run takes two steps (0.6, then 1.2), so
    // six steps give three runs, and the third doesn't restart.
    if (++runs < 3) timer.Start(1.0f);
  });
  for (int i = 0; i < 6; ++i) timer.Update(0.6f);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(timer.IsActive());
}

TEST(BaseTimer, RestartStopAndResume) {
  int done = 0;
  BaseTimer timer(5.0f, true, [&] { ++done; }, false);
  timer.Update(4.0f);
  timer.Start(5.0f);  // restarts from 0, nothing reported
  // Had the restart kept the first 4 s, this step would reach 8 and complete.
  timer.Update(4.0f);
  EXPECT_EQ(done, 0);
  timer.Update(1.0f);
  EXPECT_EQ(done, 1);

  timer.Start(2.0f);
  timer.Update(1.0f);
  timer.Stop();
  // True here means "not running", not "completed": the 10 s are not counted and the callback
  // stays silent.
  EXPECT_TRUE(timer.Update(10.0f));
  EXPECT_EQ(done, 1);
  timer.Resume();
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 1.0f);  // continues from the kept elapsed time
  timer.Stop();
  timer.Start();  // restarts with the last duration
  EXPECT_FLOAT_EQ(timer.TimeLeft(), 2.0f);
}

// The list keeps duplicates, so a callback added twice runs twice. Start with a callback drops the
// whole list, which is why the second run adds only the 9.
TEST(BaseTimer, AddedCallbacksAllRunInOrderAndStartReplacesThem) {
  std::vector<int> order;
  BaseTimer timer(1.0f, true, [&] { order.push_back(1); }, false);
  auto two = framework::Callback<void()>([&] { order.push_back(2); });
  timer.AddCallback(two);
  timer.AddCallback(two);
  timer.Update(1.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
  timer.Start(1.0f, [&] { order.push_back(9); });
  timer.Update(1.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 9}));
}

// The exception passes through Update, and the timer is already inactive by then, so a later step
// can't run the callback again.
TEST(BaseTimer, ThrowingCallbackLeavesTheTimerInactive) {
  BaseTimer timer(1.0f, true, [] { throw std::runtime_error("boom"); }, false);
  EXPECT_THROW(timer.Update(1.0f), std::runtime_error);
  EXPECT_FALSE(timer.IsActive());
}

class TimerClock : public test::EngineTest {};

// The last constructor argument chooses the clock. At time scale 0 the scaled delta is 0 and the
// unscaled one 0.1, which leaves 1.0 and 0.9.
TEST_F(TimerClock, ParameterlessUpdateTakesTheFrameDeltaItIsToldTo) {
  engine::Time::SetTimeScale(0.0f);
  Frame(0.1f);
  BaseTimer scaled(1.0f, true, nullptr, false), unscaled(1.0f, true, nullptr, true);
  scaled.Update();
  unscaled.Update();
  EXPECT_FLOAT_EQ(scaled.TimeLeft(), 1.0f);
  EXPECT_FLOAT_EQ(unscaled.TimeLeft(), 0.9f);
}

TEST_F(TimerClock, UpdateCallbackGetsUnclampedProgressBeforeCompletion) {
  std::vector<float> progress;
  bool completedAfterLastProgress = false;
  framework::TimerWithUpdateCallBack timer(
      1.0f, [&](float p) { progress.push_back(p); }, true, [&] { completedAfterLastProgress = progress.size() == 2; });
  timer.Update(0.5f);
  timer.Update(0.75f);
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.25f}));
  EXPECT_TRUE(completedAfterLastProgress);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(TimerClock, NullUpdateCallbackIsLoggedOnceAndSkipped) {
  int done = 0;
  // The error comes from the constructor. Later steps skip the null callback without logging, and
  // completion still works.
  framework::TimerWithUpdateCallBack timer(1.0f, nullptr, true, [&] { ++done; });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "updateCallback can't be null in TimerWithUpdateCallBack"));
  EXPECT_NO_THROW(timer.Update(0.5f));
  EXPECT_NO_THROW(timer.Update(0.5f));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
