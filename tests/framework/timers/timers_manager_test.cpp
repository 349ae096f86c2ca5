/*
 * Drives the shared timer service, which hands out timers from a pool and steps them in pool
 * order. That order decides in which sequence callbacks run and whether a timer started by a
 * callback still gets a step in the same pass. A timer becomes free as soon as its run ends, so
 * slots are reused and a stop handle can outlive the run it was made for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/timers/timers_manager.h"
#include "tests/framework/framework_test.h"

namespace {

using framework::TimersManager;

class Timers : public test::FrameworkTest {
 protected:
  // Hands the delta straight to the service, without a layer or a frame. Only the last test goes
  // through a layer.
  void Step(float dt) { TimersManager::Instance().UpdateObject(dt); }
  int poolSize() { return TimersManager::Instance().timersPool().count(); }
};

TEST_F(Timers, ResetBeforeFirstUseCreatesNothing) {
  TimersManager::Reset();
  framework::StaticInstances::ResetForTests();  // would have nothing to release
  // Nothing to compare: the test passes if both calls return.
  SUCCEED();
}

TEST_F(Timers, PoolStartsWithTwoGrowsByOneAndReusesTheOldestFree) {
  std::vector<int> done;
  TimersManager::AddTimer(1.0f, [&] { done.push_back(1); });
  TimersManager::AddTimer(2.0f, [&] { done.push_back(2); });
  EXPECT_EQ(poolSize(), 2);
  TimersManager::AddTimer(3.0f, [&] { done.push_back(3); });
  EXPECT_EQ(poolSize(), 3);
  Step(1.0f);
  EXPECT_EQ(done, (std::vector<int>{1}));
  const framework::BaseTimer* first = TimersManager::Instance().timersPool().objectsList()[0].get();
  TimersManager::AddTimer(1.0f, [&] { done.push_back(4); });
  EXPECT_TRUE(first->IsActive());  // the oldest free timer was handed out
  EXPECT_EQ(poolSize(), 3);
  Step(2.0f);
  // The fourth timer took slot 0, so in this pass it completes before the second and third,
  // although it was added last.
  EXPECT_EQ(done, (std::vector<int>{1, 4, 2, 3}));
}

TEST_F(Timers, StopHandleStopsWhateverRunItsTimerHas) {
  int oldRuns = 0, newRuns = 0;
  // The handle holds the pooled timer, not the run. Once the first run has ended and the slot is
  // reused, calling it cancels the new run, so a holder should drop it when its run is over.
  auto stop = TimersManager::AddTimerAndReturnStopHandler(1.0f, [&] { ++oldRuns; });
  Step(1.0f);
  TimersManager::AddTimer(1.0f, [&] { ++newRuns; });  // reuses the same pooled timer
  stop();
  Step(1.0f);
  EXPECT_EQ(oldRuns, 1);
  EXPECT_EQ(newRuns, 0);
}

TEST_F(Timers, PauseResetAndStopAll) {
  int runs = 0;
  TimersManager::AddTimer(0.5f, [&] { ++runs; });
  TimersManager::TogglePauseState(true);
  Step(1.0f);
  EXPECT_EQ(runs, 0);
  TimersManager::Reset();  // stops every timer and unpauses, runs nothing
  Step(1.0f);
  EXPECT_EQ(runs, 0);
  TimersManager::AddTimer(0.5f, [&] { ++runs; });
  TimersManager::TogglePauseState(true);
  TimersManager::StopAllTimers();
  // Unpaused before the step, so that the missing run is due to StopAllTimers and not to the
  // pause.
  TimersManager::TogglePauseState(false);
  Step(1.0f);
  EXPECT_EQ(runs, 0);
}

TEST_F(Timers, TimersStartedByACallbackAreSteppedOnlyWhenTheyStandLater) {
  std::vector<int> done;
  TimersManager::AddTimer(1.0f, [&] {
    done.push_back(1);
    TimersManager::AddTimer(0.0f, [&] { done.push_back(2); });  // its own free slot 0: not stepped again
    TimersManager::AddTimer(0.0f, [&] { done.push_back(3); });  // a new slot at the end: same pass
  });
  // Keeps slot 1 busy, so the callback's second AddTimer finds no free slot and has to grow the
  // pool while it is being walked.
  TimersManager::AddTimer(5.0f, [&] { done.push_back(9); });
  Step(1.0f);
  EXPECT_EQ(done, (std::vector<int>{1, 3}));
  EXPECT_EQ(poolSize(), 3);
  Step(0.1f);
  EXPECT_EQ(done, (std::vector<int>{1, 3, 2}));
}

TEST_F(Timers, OnTheCommonLayerPausingTheLayerFreezesTheService) {
  framework::AddToUpdate(framework::EUpdateLayer::Common, &TimersManager::Instance());
  int runs = 0;
  TimersManager::AddTimer(0.15f, [&] { ++runs; });
  framework::UpdateLayersManager::Instance()->PauseLayer(framework::EUpdateLayer::Common);
  Frames(5, 0.1f);
  EXPECT_EQ(runs, 0);
  framework::UpdateLayersManager::Instance()->ResumeLayer(framework::EUpdateLayer::Common);
  Frames(2, 0.1f);
  EXPECT_EQ(runs, 1);
}

}  // namespace
