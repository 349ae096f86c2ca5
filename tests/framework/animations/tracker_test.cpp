/*
 * Tests the tracker that counts running animations and holds back actions until the count returns
 * to zero. Counted animations raise the count in Start and give it back when they complete, are
 * stopped or lose their target. Some tests call OnAnimationStarted and OnAnimationCompleted
 * directly to reach states without a real animation. The restart cases fix how the count behaves
 * when one animation object is started more than once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/transform.h"
#include "framework/animations/transform_animations.h"
#include "tests/framework/animations/animation_test.h"

namespace {

using engine::Vector3;
using framework::MovementAnimation;
namespace lerp = framework::LerpDataExtensions;

class Tracker : public test::AnimationTest {
 protected:
  // Starts a run that takes part in the tracker's count, which is what the last argument, true,
  // asks for. The movement itself does not matter to these tests, only its duration.
  void StartCounted(MovementAnimation& animation, float time) {
    animation.Start(time, lerp::GetLerpToData(Vector3{0, 0, 0}, Vector3{1, 0, 0}), false, layer, true);
  }
};

TEST_F(Tracker, RunsAtOnceWhenNothingCountedRunsAndAfterTheLastCompletion) {
  int runs = 0;
  // The count is zero here, so the action runs inside the call and is not queued.
  tracker().CallActionWhenAllAnimationsCompleted([&] { ++runs; });
  EXPECT_EQ(runs, 1);

  MovementAnimation first(&object->transform()), second(&object->transform());
  StartCounted(first, 0.5f);
  StartCounted(second, 1.0f);
  tracker().CallActionWhenAllAnimationsCompleted([&] { ++runs; });
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 2);
  // Ends the 0.5 s run but not the 1 s one, so the count drops from 2 to 1 and the action keeps
  // waiting.
  Tick(0.5f);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(tracker().IsAnyAnimationPlaying());
  Tick(0.5f);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);
}

TEST_F(Tracker, StopAndCompleteInEitherOrderRunThePendingActionOnce) {
  for (bool stopFirst : {true, false}) {
    // Both rounds share one tracker, so each begins from a zero count with no pending actions.
    tracker().Reset();
    MovementAnimation stopped(&object->transform()), completed(&object->transform());
    // Five seconds is far beyond the 0.5 s tick, so this run can end only through Stop, whichever
    // order is tested.
    StartCounted(stopped, 5.0f);
    StartCounted(completed, 0.5f);
    int runs = 0;
    tracker().CallActionWhenAllAnimationsCompleted([&] { ++runs; });
    if (stopFirst) {
      stopped.Stop();
      EXPECT_EQ(runs, 0);
      Tick(0.5f);
    } else {
      Tick(0.5f);
      EXPECT_EQ(runs, 0);
      stopped.Stop();
    }
    EXPECT_EQ(runs, 1) << "stop first: " << stopFirst;
    EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);
  }
}

TEST_F(Tracker, NeverGoesBelowZeroAndResetDropsPendingActions) {
  // A completion without a matching start must leave the count at 0; at -1 the next start would
  // bring it to 0 while an animation was running.
  tracker().OnAnimationCompleted();
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);

  MovementAnimation idle(&object->transform());
  tracker().OnAnimationStarted();
  idle.Stop();  // idle: must not give a count back
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 1);

  int runs = 0;
  tracker().CallActionWhenAllAnimationsCompleted([&] { ++runs; });
  tracker().Reset();
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);
  // Brings the count up to 1 and back to 0, which would run the action if Reset had left it in the
  // queue.
  tracker().OnAnimationStarted();
  tracker().OnAnimationCompleted();
  EXPECT_EQ(runs, 0);
}

TEST_F(Tracker, SameActionTwiceRunsTwice) {
  tracker().OnAnimationStarted();
  int runs = 0;
  framework::AnimationsTracker::Action action = [&] { ++runs; };
  // Pending actions are not merged by equality: two requests with the same action mean two calls.
  tracker().CallActionWhenAllAnimationsCompleted(action);
  tracker().CallActionWhenAllAnimationsCompleted(action);
  tracker().OnAnimationCompleted();
  EXPECT_EQ(runs, 2);
}

TEST_F(Tracker, RestartWhileRunningKeepsTheOldCountUntilReset) {
  MovementAnimation animation(&object->transform());
  StartCounted(animation, 1.0f);
  // The second Start adds its own count without giving back that of the run it replaces. One
  // completion then returns one of the two, leaving 1 that only a Reset would clear.
  StartCounted(animation, 1.0f);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 2);
  Tick(1.0f);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 1);
}

TEST_F(Tracker, CountedRestartFromCompletedLeavesTheCountUnchanged) {
  MovementAnimation animation(&object->transform());
  int restarts = 0;
  StartCounted(animation, 0.5f);
  animation.Completed.Subscribe([&] {
    // The restart happens inside the completion. The finished run gives back one count and the new
    // one adds one, so the total stays at 1, and the animation must remain active and in the
    // layer.
    if (restarts++ == 0) StartCounted(animation, 0.5f);
  });
  Tick(0.5f);
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(animation.IsActive());
  EXPECT_TRUE(layer.Contains(&animation));
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 1);
  Tick(0.5f);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);
  EXPECT_EQ(restarts, 1);  // the handler ran for its own run only
}

TEST_F(Tracker, UncountedRestartOfACountedRunNeverGivesTheCountBack) {
  MovementAnimation animation(&object->transform());
  StartCounted(animation, 0.5f);
  animation.Completed.Subscribe([&] {
    // This restart is uncounted, yet the count of the finished run is not returned either. Further
    // ticks complete the second run, and the count still stays at 1.
    animation.Start(0.5f, lerp::GetLerpToData(Vector3{0, 0, 0}, Vector3{1, 0, 0}), false, layer, false);
  });
  Tick(0.5f, 3);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 1);
}

// Stopped like Stop: no Completed, but no longer counted, so whoever waits for every animation
// (the race's finish camera, for one) goes on.
TEST_F(Tracker, DestroyedTargetStopsTheRunWithoutCompletedAndReleasesTheCount) {
  // A separate object is used because it gets destroyed, while the fixture's object stays alive.
  engine::GameObject* doomed = engine::GameObject::Create("Doomed");
  MovementAnimation animation(&doomed->transform());
  StartCounted(animation, 1.0f);
  int completed = 0, waited = 0;
  animation.Completed.Subscribe([&] { ++completed; });
  tracker().CallActionWhenAllAnimationsCompleted([&] { ++waited; });
  engine::Destroy(doomed);
  // Two seconds would complete the one-second run if the target still existed, so zero completions
  // shows that the run was stopped. The waiting action still has to run.
  ASSERT_NO_THROW(Tick(2.0f));
  EXPECT_FALSE(animation.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(waited, 1);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);
  // The stopped animation may stay listed until the layer is walked again, so its absence is
  // checked after one more tick.
  Tick(2.0f);
  EXPECT_FALSE(layer.Contains(&animation));
}

}  // namespace
