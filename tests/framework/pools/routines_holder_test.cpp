/*
 * Runs coroutines and postponed actions through RoutinesHolder's static helpers, so the caller
 * needs no object of its own. Frames are stepped by hand, and counters show in which frame an
 * action ran. Counting the holders left afterwards shows whether a helper cleaned up after itself.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "framework/pools/routines_holder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using framework::RoutinesHolder;

class Holder : public test::EngineTest {
 protected:
  size_t Holders() { return engine.FindObjectsOfType<RoutinesHolder>().size(); }
};

// Never finishes by itself. It waits before it counts, so the number equals the frames passed
// since the start, and the counter must outlive the routine.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    co_await engine::Wait::NextFrame();
    ++*frames;
  }
}

TEST_F(Holder, SharedHolderRunsRoutinesUntilASceneChange) {
  engine.RegisterSceneBuilder("Level", [](engine::Scene&) {});
  int frames = 0;
  engine::RoutineHandle handle = RoutinesHolder::StartRoutineST(CountFrames, &frames);
  Frames(2);
  EXPECT_EQ(frames, 2);
  engine.LoadScene("Level");
  // The scene change ended the routine, so two more frames leave the count at 2.
  Frames(2);
  EXPECT_EQ(frames, 2);
  int again = 0;
  handle = RoutinesHolder::StartRoutineST(CountFrames, &again);
  Frame();
  EXPECT_EQ(again, 1);
}

TEST_F(Holder, ExecuteAtAndEndOfFrameRunsOnceAndLeavesNothing) {
  int runs = 0;
  bool beforeEnd = false;
  RoutinesHolder::ExecuteAtAndEndOfFrame([&] { ++runs; });
  // The render hook sees runs still at 0, which places the action after rendering within the same
  // frame.
  engine.AddHook(engine::FramePhase::Render, [&] { beforeEnd = runs == 0; });
  Frame();
  EXPECT_TRUE(beforeEnd);
  EXPECT_EQ(runs, 1);
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Holders(), 0u);
}

TEST_F(Holder, CallActionAfterDelayCountsRealTimeAndKeepsItsObject) {
  // With scaled time frozen, only real time can bring the action about. Two frames of 0.1 s reach
  // 0.2 s, short of 0.25 s, and the third passes it.
  engine::Time::SetTimeScale(0.0f);
  int runs = 0;
  RoutinesHolder::CallActionAfterDelay([&] { ++runs; }, 0.25f);
  Frames(2, 0.1f);
  EXPECT_EQ(runs, 0);
  Frame(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Holders(), 1u);
}

TEST_F(Holder, ExecuteAfterConditionCompleteWaitsForThePredicate) {
  bool ready = false;
  int runs = 0;
  RoutinesHolder::ExecuteAfterConditionComplete([&] { return ready; }, [&] { ++runs; });
  Frames(3);
  EXPECT_EQ(runs, 0);
  ready = true;
  Frame();
  EXPECT_EQ(runs, 1);
  // The holder is counted one frame after the action ran, and by then it is gone.
  Frame();
  EXPECT_EQ(Holders(), 0u);
}

}  // namespace
