/*
 * Checks the order of work inside one frame and how time is shared out among fixed steps. A
 * Recorder and one hook per phase write into the same journal, so one list shows callbacks and
 * hooks in the order they ran. Frame lengths are passed in, and time left over from one frame
 * counts towards the fixed steps of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::FramePhase;
using engine::GameObject;
using test::Journal;
using test::Recorder;

class FrameLoopTest : public test::EngineTest {
 protected:
  Journal journal;
  void SetUp() override {
    GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    engine.AddHook(FramePhase::Input, [this] { journal.push_back("input"); });
    engine.AddHook(FramePhase::PhysicsStep, [this] { journal.push_back("world step"); });
    engine.AddHook(FramePhase::Render, [this] { journal.push_back("render"); });
    engine.AddHook(FramePhase::EndOfFrame, [this] { journal.push_back("end"); });
    // Gets the Recorder's start out of the way. The length of 0 leaves no time carried over, so
    // each test knows exactly how many steps its own frames give.
    Frame(0.0f);
    journal.clear();
  }
};

TEST_F(FrameLoopTest, SeveralFixedStepsRunBeforeUpdateEachFollowedByTheWorldStep) {
  Frame(0.05f);  // two 0.02 s steps, 0.01 s carried over
  EXPECT_EQ(journal, (Journal{"input", "a.fixed", "world step", "a.fixed", "world step", "a.update", "a.late",
                              "render", "end"}));
  journal.clear();
  Frame(0.01f);  // the carried 0.01 s completes one more step
  EXPECT_EQ(journal, (Journal{"input", "a.fixed", "world step", "a.update", "a.late", "render", "end"}));
}

TEST_F(FrameLoopTest, TimeScaleZeroRunsNoFixedStepsAndStopsScaledTime) {
  engine::Time::SetTimeScale(0.0f);
  double before = engine::Time::time();
  Frames(5, 0.1f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.fixed"), 0);
  // Update still runs in each of the five frames; only the fixed steps stop.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.update"), 5);
  EXPECT_EQ(engine::Time::time(), before);
  EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(FrameLoopTest, StepsPerFrameAreCappedAndTheBacklogDropped) {
  engine::Time::SetMaxFixedStepsPerFrame(3);
  // 0.3 s would be 15 steps of 0.02 s. Three run and the other 12 are dropped.
  Frame(0.3f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "world step"), 3);
  journal.clear();
  // A frame of length 0 would still run steps if the backlog had been kept.
  Frame(0.0f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "world step"), 0);
}

TEST_F(FrameLoopTest, ClockCountsFramesFromOneAndReportsTheFixedStepInside) {
  // A second engine beside the fixture's, so the count starts anew. Objects created from here on
  // belong to it, as its RunFrame calling the probe shows.
  engine::Engine fresh;
  std::vector<float> deltasInFixed;
  struct Probe : engine::Component {
    std::vector<float>* out = nullptr;

   protected:
    void FixedUpdate() override { out->push_back(engine::Time::deltaTime()); }
  };
  GameObject::Create("probe")->AddComponent<Probe>()->out = &deltasInFixed;
  // Exactly one fixed step long, so one entry is expected.
  fresh.RunFrame(0.02f);
  EXPECT_EQ(engine::Time::frameCount(), 1);
  EXPECT_EQ(deltasInFixed, (std::vector<float>{0.02f}));
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.02f);
}

TEST_F(FrameLoopTest, ExceptionInOneCallbackDoesNotStopTheFrame) {
  struct Thrower : engine::Component {
   protected:
    void Update() override { throw std::runtime_error("bad wheel"); }
  };
  GameObject::Create("thrower")->AddComponent<Thrower>();
  // Created after the thrower, so its Update comes later in the same walk and would be lost if the
  // exception got out.
  GameObject::Create("b")->AddComponent<Recorder>(&journal, "b");
  engine.AddHook(FramePhase::Render, [] { throw std::logic_error("bad hook"); });
  // Starts the new components; the journal is then cleared so that only a full frame with both
  // exceptions is judged.
  Frame();
  journal.clear();
  Frame();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "b.update"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "end"), journal.end());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad wheel"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad hook"));
}

}  // namespace
