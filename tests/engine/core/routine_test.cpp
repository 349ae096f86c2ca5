/*
 * Exercises routines, coroutines that a component owns and the engine resumes frame by frame: when
 * each wait resumes, how nesting runs and what ends a routine. A test starts a routine on a Host,
 * steps frames, and compares what the body recorded in captured variables. Tests that loop over
 * cases build an engine for each one, so objects and time scale do not carry over.
 */
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Wait;

// Empty on purpose: a routine is started through a component, and this is the plainest owner.
struct Host : engine::Component {};

class RoutineTest : public test::EngineTest {
 protected:
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<int> steps;

  Routine Counting(engine::detail::WaitAwaiter (*wait)()) {
    steps.push_back(engine::Time::frameCount());
    co_await wait();
    steps.push_back(engine::Time::frameCount());
  }
};

TEST_F(RoutineTest, RunsToTheFirstWaitInsideStart) {
  // The captures live in the closure, not in the coroutine frame, so the lambda must stay a named
  // local until its routine has finished. Calling a temporary lambda here would leave the body
  // with a dangling closure after the first wait.
  auto routine = [this]() -> Routine {
    steps.push_back(1);
    co_await Wait::NextFrame();
    steps.push_back(2);
  };
  host->StartRoutine(routine());
  // The body has run up to its first co_await by the time StartRoutine returns, with no frame
  // stepped in between.
  EXPECT_EQ(steps, (std::vector<int>{1}));
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, EachWaitResumesWhenItShould) {
  struct Case {
    const char* name;
    std::function<Routine(std::vector<double>&)> make;
    float timeScale;
    int framesUntilDone;  // frames of 0.1 s after the start frame
  };
  auto seconds = [](std::vector<double>& out) -> Routine {
    co_await Wait::Seconds(0.35f);
    out.push_back(engine::Time::time());
  };
  auto realtime = [](std::vector<double>& out) -> Routine {
    co_await Wait::SecondsRealtime(0.35f);
    out.push_back(engine::Time::unscaledTime());
  };
  // With frames of 0.1 s, three reach only 0.3 s and the fourth passes 0.35 s. At half speed a
  // frame adds 0.05 s, so it takes seven. An expected -1 stands for a wait that never ends.
  const Case cases[] = {
      {"scaled seconds", seconds, 1.0f, 4},
      {"scaled seconds at half speed", seconds, 0.5f, 7},
      {"scaled seconds stand still at time scale 0", seconds, 0.0f, -1},
      {"real seconds ignore the time scale", realtime, 0.0f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built before the owner: GameObject::Create takes no engine argument, and the new object has
    // to belong to the engine stepped below.
    engine::Engine local;
    Host* owner = GameObject::Create("owner")->AddComponent<Host>();
    engine::Time::SetTimeScale(c.timeScale);
    std::vector<double> done;
    local.RunFrame(0.1f);
    owner->StartRoutine(c.make(done));
    int frames = 0;
    // The limit of 20 frames ends the loop for time scale 0, where done stays empty and the result
    // is reported as -1.
    while (done.empty() && frames < 20) {
      local.RunFrame(0.1f);
      ++frames;
    }
    EXPECT_EQ(done.empty() ? -1 : frames, c.framesUntilDone);
  }
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
  struct Late : engine::Component {
    std::vector<std::string>* journal = nullptr;

   protected:
    void LateUpdate() override { journal->push_back("late" + std::to_string(engine::Time::frameCount())); }
  };
  std::vector<std::string> journal;
  // The pointer is set before the first frame, because LateUpdate dereferences it without a check.
  host->gameObject().AddComponent<Late>()->journal = &journal;
  Frame();
  auto routine = [&]() -> Routine {
    journal.push_back("start");
    co_await Wait::EndOfFrame();
    journal.push_back("end of frame");
  };
  struct Starter : engine::Component {
    std::function<void()> action;

   protected:
    void Update() override {
      // The exchange empties action before calling it, so the routine is started once and not
      // again on later updates.
      if (action) std::exchange(action, nullptr)();
    }
  };
  auto* starter = host->gameObject().AddComponent<Starter>();
  Frame();  // Start of the starter
  starter->action = [&] { host->StartRoutine(routine()); };
  Frame();
  // Two frames pass before the action is set. In the third, Update starts the routine, LateUpdate
  // writes "late3", and only then does the wait resume, still within that frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"late1", "late2", "start", "late3", "end of frame"}));
}

TEST_F(RoutineTest, UntilIsAskedOncePerFrameFromTheNextFrame) {
  int asked = 0;
  bool open = false;
  bool passed = false;
  auto routine = [&]() -> Routine {
    co_await Wait::Until([&] {
      ++asked;
      return open;
    });
    passed = true;
  };
  host->StartRoutine(routine());
  // The routine has already reached the wait, yet the condition is first asked in the next frame,
  // not at the start.
  EXPECT_EQ(asked, 0);
  Frames(3);
  EXPECT_EQ(asked, 3);
  open = true;
  Frame();
  EXPECT_TRUE(passed);
  EXPECT_EQ(asked, 4);
}

TEST_F(RoutineTest, NestedRoutineRunsToCompletionBeforeTheOuterGoesOn) {
  auto inner = [&]() -> Routine {
    steps.push_back(2);
    co_await Wait::NextFrame();
    steps.push_back(3);
  };
  auto outer = [&]() -> Routine {
    steps.push_back(1);
    // The inner body starts at once and runs to its own first wait, which is why 1 and 2 are
    // recorded before any frame. When it finishes, the outer continues in the same frame, so a
    // single Frame() adds both 3 and 4.
    co_await inner();
    steps.push_back(4);
  };
  host->StartRoutine(outer());
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, StopAndOwnerStateEndTheRoutine) {
  enum class Ending { Stop, StopAll, Disable, Deactivate, Destroy };
  for (Ending ending : {Ending::Stop, Ending::StopAll, Ending::Disable, Ending::Deactivate, Ending::Destroy}) {
    SCOPED_TRACE(static_cast<int>(ending));
    engine::Engine local;
    Host* owner = GameObject::Create("owner")->AddComponent<Host>();
    int ticks = 0;
    auto forever = [&]() -> Routine {
      for (;;) {
        co_await Wait::NextFrame();
        ++ticks;
      }
    };
    engine::RoutineHandle handle = owner->StartRoutine(forever());
    local.RunFrame(0.1f);
    // Shows that the routine was really running, so the unchanged count below is due to the ending
    // and not to a failed start.
    EXPECT_EQ(ticks, 1);
    switch (ending) {
      case Ending::Stop: owner->StopRoutine(handle); break;
      case Ending::StopAll: owner->StopAllRoutines(); break;
      case Ending::Disable: owner->SetEnabled(false); break;
      case Ending::Deactivate: owner->gameObject().SetActive(false); break;
      case Ending::Destroy: engine::Destroy(owner); break;
    }
    local.RunFrames(3, 0.1f);
    // A routine that survived would have reached 4 after these three frames.
    EXPECT_EQ(ticks, 1);
    if (ending == Ending::Disable) {
      owner->SetEnabled(true);
      local.RunFrame(0.1f);
      EXPECT_EQ(ticks, 1);  // an ended routine does not come back with its component
    }
  }
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  int other = 0;
  auto failing = []() -> Routine {
    co_await Wait::NextFrame();
    throw std::runtime_error("wheel fell off");
  };
  auto counting = [&]() -> Routine {
    for (;;) {
      co_await Wait::NextFrame();
      ++other;
    }
  };
  host->StartRoutine(failing());
  host->StartRoutine(counting());
  Frames(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "wheel fell off"));
  // Three ticks in three frames: the counting routine loses nothing in the first frame, in which
  // the other one throws.
  EXPECT_EQ(other, 3);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveComponent) {
  host->SetEnabled(false);
  auto routine = []() -> Routine { co_return; };
  // A refused start returns a handle that tests false and logs one error, without throwing.
  EXPECT_FALSE(host->StartRoutine(routine()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
