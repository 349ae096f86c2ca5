/*
 * Schedules actions on update layers and counts in which frame they run. CallActionDelayed puts a
 * timer on a layer and returns it. Each walk of that layer steps the timer by the layer's delta,
 * so pausing the layer or a time scale of 0 holds the call back. The action runs during a walk,
 * not inside the scheduling call, and the returned timer can stop or repeat it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/timers/delayed_call.h"
#include "tests/framework/framework_test.h"
#include "tests/framework/update/probe.h"

namespace {

using framework::EUpdateLayer;

class DelayedCall : public test::FrameworkTest {};

TEST_F(DelayedCall, DelayZeroRunsOnTheNextWalkNotInsideTheCall) {
  int runs = 0;
  framework::CallActionDelayed(EUpdateLayer::Common, [&] { ++runs; }, 0.0f);
  EXPECT_EQ(runs, 0);
  Frame();
  EXPECT_EQ(runs, 1);
  Frame();
  EXPECT_EQ(runs, 1);
  // A finished call stays on the layer until a later walk removes it, so the count is read after
  // the second frame.
  EXPECT_EQ(framework::GetUpdater(EUpdateLayer::Common).count(), 0u);  // dropped by the next walk
}

TEST_F(DelayedCall, RunsOnTheWalkWhoseDeltasReachTheDelay) {
  int runs = 0;
  framework::CallActionDelayed(EUpdateLayer::Gameplay, [&] { ++runs; }, 0.35f);
  // Three steps make 0.3, short of 0.35. The fourth makes 0.4.
  Frames(3, 0.1f);
  EXPECT_EQ(runs, 0);
  Frame(0.1f);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCall, CallMadeDuringAWalkOfTheSameLayerIsSteppedInThatWalk) {
  test::TickLog log;
  test::Probe probe{"p", log};
  std::vector<int> runs;
  probe.onTick = [&] {
    // Only the first tick schedules. Both calls join behind the probe and get this walk's 0.1 s at
    // once: enough for 0.01, not for 0.5.
    if (probe.count == 1) {
      framework::CallActionDelayed(EUpdateLayer::Animations, [&] { runs.push_back(1); }, 0.01f);
      framework::CallActionDelayed(EUpdateLayer::Animations, [&] { runs.push_back(2); }, 0.5f);
    }
  };
  framework::AddToUpdate(EUpdateLayer::Animations, &probe);
  Frame(0.1f);
  EXPECT_EQ(runs, (std::vector<int>{1}));
}

TEST_F(DelayedCall, TimeScaleZeroHoldsGameplayButNotUnscaledTime) {
  int gameplay = 0, unscaled = 0;
  engine::Time::SetTimeScale(0.0f);
  framework::CallActionDelayed(EUpdateLayer::Gameplay, [&] { ++gameplay; }, 0.2f);
  framework::CallActionDelayed(EUpdateLayer::UnscaledTime, [&] { ++unscaled; }, 0.2f);
  Frames(5, 0.1f);
  EXPECT_EQ(gameplay, 0);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(DelayedCall, KeptTimerCancelsAndARestartFromTheActionRepeats) {
  int cancelledRuns = 0, repeats = 0;
  auto cancelled = framework::CallActionDelayed(framework::GetUpdater(EUpdateLayer::Common), [&] { ++cancelledRuns; }, 0.1f);
  cancelled->Stop();
  std::shared_ptr<framework::BaseTimer> repeating;
  // Captured by reference because the pointer is still empty when the lambda is made. A copy would
  // stay empty.
  repeating = framework::CallActionDelayed(framework::GetUpdater(EUpdateLayer::Common), [&] {
    if (++repeats < 3) repeating->Start();
  }, 0.1f);
  Frames(10, 0.1f);
  EXPECT_EQ(cancelledRuns, 0);
  EXPECT_EQ(repeats, 3);
  repeating.reset();
}

TEST_F(DelayedCall, PausedCommonLayerFreezesItsCalls) {
  int runs = 0;
  framework::CallActionDelayed(EUpdateLayer::Common, [&] { ++runs; }, 0.1f);
  framework::UpdateLayersManager::Instance()->PauseLayer(EUpdateLayer::Common);
  Frames(5, 0.1f);
  EXPECT_EQ(runs, 0);
  framework::UpdateLayersManager::Instance()->ResumeLayer(EUpdateLayer::Common);
  // The paused frames left no time on the timer or ran it, so this one frame supplies the 0.1 s.
  Frame(0.1f);
  EXPECT_EQ(runs, 1);
}

}  // namespace
