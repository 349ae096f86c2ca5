/*
 * Checks two helpers that are driven by an update layer: one asks a condition on each walk until
 * it holds and then calls back once, the other runs an action on every tick.
 */
#include <gtest/gtest.h>

#include "framework/update/call_action_on_update.h"
#include "framework/update/wait_process.h"
#include "tests/framework/framework_test.h"

namespace {

using framework::EUpdateLayer;

class Waits : public test::FrameworkTest {};

TEST_F(Waits, WaitProcessAsksFromTheNextWalkAndCompletesOnce) {
  int asked = 0, done = 0;
  bool ready = false;
  framework::WaitProcess wait;
  // Start only joins the layer and asks nothing yet. The first frame asks and gets false, the
  // second gets true and completes, and the two after that ask no more, so asked ends at 2.
  wait.Start([&] { ++asked; return ready; }, [&] { ++done; }, framework::GetUpdater(EUpdateLayer::Gameplay));
  EXPECT_EQ(asked, 0);
  Frame();
  EXPECT_EQ(asked, 1);
  ready = true;
  Frames(3);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(framework::GetUpdater(EUpdateLayer::Gameplay).Contains(&wait));
}

TEST_F(Waits, WaitProcessStopBeforeStartDoesNothingAndStopEndsTheWait) {
  framework::WaitProcess wait;
  wait.Stop();
  int done = 0;
  // The condition holds from the start, so only the Stop below keeps the next frame from
  // completing the wait.
  wait.Start([] { return true; }, [&] { ++done; }, framework::GetUpdater(EUpdateLayer::Common));
  wait.Stop();
  Frame();
  EXPECT_EQ(done, 0);
}

TEST_F(Waits, CallActionOnUpdateRunsEveryTickWithTheDelta) {
  float total = 0.0f;
  framework::CallActionOnUpdate action([&](float dt) { total += dt; });
  framework::AddToUpdate(EUpdateLayer::UnscaledTime, &action);
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(total, 1.0f);
  framework::RemoveFromUpdate(EUpdateLayer::UnscaledTime, &action);
}

}  // namespace
