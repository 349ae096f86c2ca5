// Our own CPU time per frame of a race as the game runs it: the game's flow (8 cars, the level
// dressed as the game dresses it, the chase camera on the player) with the render pipeline drawing
// every frame into the null backend, frames of 1/90 s, on one core; racing frames only. A frame is simulation plus
// building the draw lists; the GPU driver and the sound mixing are not in it. The player holds the finger down and drags
// to another lane every few seconds, lifting and pressing again after a respawn.
//   frame_benchmark [seconds = 60] [seed = 1] [level index ...]   (default: the first level)
//
// Each frame is timed by the thread's CPU clock as well as the wall clock: on a machine shared with
// other work the wall clock's tail is the machine's, the CPU clock's the game's. Under callgrind
// (`valgrind --tool=callgrind --collect-atstart=no`) every frame is dumped on its own, named
// "frame N racing" or "frame N start", so the dumps' totals are instructions per frame.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <string>
#include <vector>

#include "apps/benchmarks/support/one_core.h"
#include "apps/benchmarks/support/race_field.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_pipeline.h"
#include "engine/resources/resource_store.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/the.h"
#include "game/flow/camera/camera_blur.h"
#include "game/flow/flow_session.h"
#include "game/flow/level/race_phase.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/input/player_car_controls.h"
#include "tests/support/allocations/allocation_counter.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define RACE_BENCH_CALLGRIND 1
#endif

namespace {

using Clock = std::chrono::steady_clock;

// This thread's CPU time in milliseconds: what the game itself spent, whatever else the core ran.
double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Callgrind counts only inside the frames, apart from the offline mixing; each frame is a dump.
class InstructionCounter {
 public:
  InstructionCounter() {
#ifdef RACE_BENCH_CALLGRIND
    active_ = RUNNING_ON_VALGRIND != 0;
#endif
  }
  void Toggle() const {
#ifdef RACE_BENCH_CALLGRIND
    if (active_) CALLGRIND_TOGGLE_COLLECT;
#endif
  }
  void Dump([[maybe_unused]] int frame, [[maybe_unused]] const char* kind) const {
#ifdef RACE_BENCH_CALLGRIND
    if (!active_) return;
    char name[48];
    std::snprintf(name, sizeof(name), "frame %d %s", frame, kind);
    CALLGRIND_DUMP_STATS_AT(name);
#endif
  }

 private:
  bool active_ = false;
};

constexpr float kFrame = 1.0f / 90.0f;
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr float kFingerY = kScreenHeight * 0.4f;
constexpr double kSecondsBetweenDrags = 3.0;
constexpr int kDragFrames = 6;
constexpr int kOpponents = 7;
constexpr float kDragShare = 0.2f;  // of the screen width, about one lane
// Allocations are counted once scratch lists have grown.
constexpr double kAllocationWarmUpSeconds = 2.0;
constexpr double kGoalMilliseconds = 1.5;
constexpr int kGoalDrawCalls = 100;
constexpr size_t kSlowestFramesShown = 5;

// One car's screen finger: held from the start, dragged left and right by turns, lifted and put back
// in the middle between drags, so it never rests in the edge-hold zones.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(engine::ScriptedInputSource& input) : input_(input) {
    input_.Add(0.0, engine::InputEvent::ScreenSize(kScreenWidth, kScreenHeight));
    Press(0.0);
  }

  // Queues this frame's events; `now` is the engine's unscaled time.
  void BeforeFrame(double now, bool respawned) {
    if (respawned) {
      Lift(now);
      Press(now + kFrame);
      return;
    }
    if (dragFrame_ < 0 && now >= nextDrag_) dragFrame_ = 0;
    if (dragFrame_ < 0) return;
    ++dragFrame_;
    if (dragFrame_ <= kDragFrames) {
      const float x = kScreenWidth * (0.5f + direction_ * kDragShare * static_cast<float>(dragFrame_) / kDragFrames);
      input_.Add(now, engine::InputEvent::FingerMove(1, {x, kFingerY}));
      return;
    }
    Lift(now);
    Press(now + kFrame);
    direction_ = -direction_;
    dragFrame_ = -1;
    nextDrag_ = now + kSecondsBetweenDrags;
  }

 private:
  void Press(double at) { input_.Add(at, engine::InputEvent::FingerDown(1, {kScreenWidth * 0.5f, kFingerY})); }
  void Lift(double at) {
    input_.Add(at, engine::InputEvent::FingerUp(1, {kScreenWidth * (0.5f + direction_ * kDragShare), kFingerY}));
  }

  engine::ScriptedInputSource& input_;
  double nextDrag_ = kSecondsBetweenDrags;
  int dragFrame_ = -1;
  float direction_ = 1.0f;
};

struct FrameFigures {
  int frame = 0;  // since the level's engine started
  double cpuMilliseconds = 0.0;   // thread CPU time, the offline mixing left out
  double wallMilliseconds = 0.0;  // the same by the wall clock
  double drawMilliseconds = 0.0;  // the render phase's CPU time: building and handing over the draw lists
  int drawCalls = 0;
  long long allocations = 0;
};

// Racing frames only: a frame in which the session starts the next level loads that level, and is
// counted apart.
struct RunFigures {
  std::string level;
  std::vector<FrameFigures> frames;
  std::vector<double> audioMilliseconds;  // offline mixing, left out of the frame's time
  std::vector<double> levelStartMilliseconds;
  long long allocations = 0;  // over the racing frames after the warm-up
  int allocationFrames = 0;
};

RunFigures Run(int levelIndex, double seconds, uint32_t seed) {
  RunFigures figures;
  {
    engine::Engine engine;
    engine::ResourceStore store;
    engine::ScriptedInputSource input;
    engine::InputSystem inputSystem(input);
    engine::NullRenderBackend backend;
    engine::RenderPipeline pipeline(backend);
    double drawMilliseconds = 0.0;
    engine.AddHook(engine::FramePhase::Render, [&pipeline, &drawMilliseconds] {
      const double start = ThreadCpuMilliseconds();
      pipeline.Render();
      drawMilliseconds = ThreadCpuMilliseconds() - start;
    });
    // The sound runs as in the game without a device: mixed offline at the end of each frame. On
    // a phone the mixing runs on the audio thread, so its share is measured apart (the hooks of a
    // phase run in the order they were added).
    // The hooks capture one pointer each: the engine copies a hook to call it, and a larger
    // capture would put that copy on the heap.
    const InstructionCounter instructions;
    struct AudioTiming {
      const InstructionCounter* instructions = nullptr;
      double start = 0.0, milliseconds = 0.0;
      Clock::time_point wallStart;
      double wallMilliseconds = 0.0;
    } audioTiming;
    audioTiming.instructions = &instructions;
    AudioTiming* timing = &audioTiming;
    engine.AddHook(engine::FramePhase::EndOfFrame, [timing] {
      timing->instructions->Toggle();
      timing->start = ThreadCpuMilliseconds();
      timing->wallStart = Clock::now();
    });
    engine::AudioSystem audio(engine, engine::AudioOutput::Offline);
    engine.AddHook(engine::FramePhase::EndOfFrame, [timing] {
      timing->milliseconds = ThreadCpuMilliseconds() - timing->start;
      timing->wallMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - timing->wallStart).count();
      timing->instructions->Toggle();
    });
    engine::Random::Seed(seed);
    ScriptedPlayer player(input);
    bool respawned = false;
    game::EventManager& events = game::The::EventManager();
    auto onRespawn = events.CarRespawned.Subscribe([&](game::CarActor* car) {
      if (car == game::PlayerCarActor::Current()) respawned = true;
    });
    // The finger goes down afresh when the race starts, as after a respawn.
    const char* effectsSwitch = std::getenv("RACE_BENCH_EFFECTS");
    const bool effectsOn = effectsSwitch == nullptr || std::string_view(effectsSwitch) != "0";
    auto onRaceStart = events.RaceStarted.Subscribe([&] {
      respawned = true;
      // Every effect on, whatever the device tier says: the motion blur and the radial blur
      // (RACE_BENCH_EFFECTS=0: as the device tier leaves them).
      if (game::CameraBlur* blur = game::CameraBlur::Current(); blur != nullptr && effectsOn) {
        blur->SetEnabled(true);
        if (blur->radialBlur) blur->radialBlur->SetEffectPower(1.0f);
      }
    });
    bool levelStarted = false;
    auto onLevel = events.LevelStarting.Subscribe([&](int) { levelStarted = true; });
    {
      engine::KeyValueStore::SetShared(engine::KeyValueStore::InMemory());
      benchmark_support::SetOpponentsOnEveryLevel(kOpponents);
      game::FlowSession session(levelIndex);
      const int count = game::LevelsConfig::Instance().LevelsCount();
      if (count > 0) figures.level = game::LevelsConfig::Instance().GetLevelConfigByIndex(levelIndex % count).levelPrefabName;
      const int frames = static_cast<int>(seconds / kFrame + 0.5);
      figures.frames.reserve(static_cast<size_t>(frames));
      figures.audioMilliseconds.reserve(static_cast<size_t>(frames));
      figures.levelStartMilliseconds.reserve(static_cast<size_t>(frames));
      const int warmUpFrames = static_cast<int>(kAllocationWarmUpSeconds / kFrame);
      for (int frame = 0; frame < frames; ++frame) {
        player.BeforeFrame(engine::Time::unscaledTime(), respawned);
        respawned = false;
        levelStarted = false;
        const long long allocationsBefore = test::AllocationCount();
        instructions.Toggle();
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        engine.RunFrame(kFrame);
        const double cpuMilliseconds = ThreadCpuMilliseconds() - cpuStart - audioTiming.milliseconds;
        const double wallMilliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count() - audioTiming.wallMilliseconds;
        instructions.Toggle();
        const long long allocations = test::AllocationCount() - allocationsBefore;
        if (levelStarted) {
          instructions.Dump(frame, "start");
          figures.levelStartMilliseconds.push_back(cpuMilliseconds);
          continue;
        }
        // The start screen, the countdown and the windows after a race are no racing frames.
        const bool racing = game::RacePhase::Current() == game::ERacePhase::Racing;
        instructions.Dump(frame, racing ? "racing" : "other");
        if (!racing) continue;
        figures.frames.push_back({frame, cpuMilliseconds, wallMilliseconds, drawMilliseconds,
                                  pipeline.lastFrameStats().drawCalls, allocations});
        figures.audioMilliseconds.push_back(audioTiming.milliseconds);
        if (frame < warmUpFrames) continue;
        figures.allocations += allocations;
        ++figures.allocationFrames;
      }
    }
    events.CarRespawned.Unsubscribe(onRespawn);
    events.LevelStarting.Unsubscribe(onLevel);
    events.RaceStarted.Unsubscribe(onRaceStart);
    game::PlayerCarControls::SetSource(nullptr);
    engine.Shutdown();
  }
  framework::StaticInstances::ResetForTests();
  engine::KeyValueStore::SetShared(nullptr);  // the ticker and singletons of this run's engine
  return figures;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
  return values[index];
}

double Mean(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

double Max(const std::vector<double>& values) { return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()); }

template <typename Field>
std::vector<double> Column(const RunFigures& f, Field field) {
  std::vector<double> values;
  values.reserve(f.frames.size());
  for (const FrameFigures& frame : f.frames) values.push_back(static_cast<double>(frame.*field));
  return values;
}

bool GoalMet(const RunFigures& f) {
  return Percentile(Column(f, &FrameFigures::cpuMilliseconds), 0.99) <= kGoalMilliseconds &&
         Max(Column(f, &FrameFigures::drawCalls)) <= kGoalDrawCalls;
}

void PrintRow(const RunFigures& f) {
  const std::vector<double> cpu = Column(f, &FrameFigures::cpuMilliseconds);
  const std::vector<double> wall = Column(f, &FrameFigures::wallMilliseconds);
  const std::vector<double> calls = Column(f, &FrameFigures::drawCalls);
  std::printf("%-9s %7zu %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %7.1f %6.0f %9.3f %7zu %8.1f\n", f.level.c_str(),
              f.frames.size(), Mean(cpu), Percentile(cpu, 0.5), Percentile(cpu, 0.99), Max(cpu), Percentile(wall, 0.5),
              Percentile(wall, 0.99), Mean(Column(f, &FrameFigures::drawMilliseconds)), Mean(f.audioMilliseconds),
              Mean(calls), Max(calls), f.allocationFrames > 0 ? static_cast<double>(f.allocations) / f.allocationFrames : 0.0,
              f.levelStartMilliseconds.size(), Max(f.levelStartMilliseconds));
}

// The tail by the CPU clock: which frames cost most, for a profile of them.
void PrintSlowest(const RunFigures& f) {
  std::vector<FrameFigures> slowest = f.frames;
  const size_t shown = std::min(kSlowestFramesShown, slowest.size());
  std::partial_sort(slowest.begin(), slowest.begin() + static_cast<std::ptrdiff_t>(shown), slowest.end(),
                    [](const FrameFigures& a, const FrameFigures& b) { return a.cpuMilliseconds > b.cpuMilliseconds; });
  std::printf("%-9s", f.level.c_str());
  for (size_t i = 0; i < shown; ++i)
    std::printf("  #%d %.2f s %.3f ms (draw %.3f, %lld alloc)", slowest[i].frame, slowest[i].frame * kFrame,
                slowest[i].cpuMilliseconds, slowest[i].drawMilliseconds, slowest[i].allocations);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark_support::PinToOneCore();
  const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 60.0;
  const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1u;
  std::vector<int> levels;
  for (int i = 3; i < argc; ++i) levels.push_back(std::max(0, std::atoi(argv[i])));
  if (levels.empty()) levels.push_back(0);

  std::vector<RunFigures> runs;
  for (int level : levels) runs.push_back(Run(level, seconds, seed));

  std::printf("\n%.0f s races, 8 cars, frames of 1/90 s, seed %u, one core; milliseconds per frame\n\n", seconds, seed);
  std::printf("%-9s %7s %8s %8s %8s %8s %8s %8s %8s %8s %7s %6s %9s %7s %8s\n", "level", "frames", "cpu mean", "median",
              "p99", "max", "wall med", "wall p99", "draw", "audio", "calls", "max", "alloc/fr", "starts", "start ms");
  bool met = true;
  for (const RunFigures& run : runs) {
    PrintRow(run);
    met = met && GoalMet(run);
  }
  std::printf("\nslowest racing frames by CPU time (frame index, seconds since the level's engine started):\n");
  for (const RunFigures& run : runs) PrintSlowest(run);
  std::printf("\nframes: racing frames; cpu: this thread's CPU time, wall: the wall clock, both without the\n"
              "offline mixing (audio: its CPU time; a device mixes on its own thread); draw: the mean CPU time\n"
              "of building the draw lists; starts: frames in which the next level of the cycle was loaded and\n"
              "started, left out of the other columns (start ms: the slowest, CPU); alloc/fr: heap allocations\n"
              "per racing frame from %.0f s on\n", kAllocationWarmUpSeconds);
  std::printf("goal: racing frames at most %.1f ms of CPU (99th percentile) and %d draw calls: %s\n", kGoalMilliseconds,
              kGoalDrawCalls, met ? "met" : "MISSED");
  return 0;
}
