// Consecutive race cycles of the game's own flow, headless: level choice, set-up, a race with seven
// opponents driven by a held finger, the post-race chain with every window answered by its default
// button, and the transition, again and again. Prints the resident memory every 100 cycles (and
// at the end) and fails on a cycle that does not end.
//   soak [--cycles N = 1000] [--race-seconds S = 0: race to the finish] [--seed N = 1]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/benchmarks/support/race_field.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/resources/resource_store.h"
#include "engine/storage/key_value_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/flow/flow_session.h"
#include "game/flow/level/level.h"
#include "game/flow/level/race_phase.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/input/player_car_controls.h"
#include "game/ui/recording_window_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kOpponents = 7;
constexpr double kMaxCycleSeconds = 600.0;  // game time; a race that takes longer is stuck
constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;
constexpr float kFingerY = kScreenHeight * 0.3f;

struct Options {
  int cycles = 1000;
  double raceSeconds = 0.0;
  unsigned seed = 1;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--cycles") == 0) options.cycles = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--race-seconds") == 0) options.raceSeconds = std::atof(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0) options.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
  }
  return options;
}

// Resident memory in kB (Linux); 0 where it cannot be read.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  std::string folder = (std::filesystem::temp_directory_path() / "soak-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 2;
  engine::KeyValueStore::SetShared(engine::KeyValueStore::Open(std::filesystem::path(folder) / engine::KeyValueStore::kFileName));
  int failures = 0;
  {
    engine::Engine engine;
    engine::ResourceStore store;
    engine::ScriptedInputSource input;
    engine::InputSystem inputSystem(input);
    input.Add(0.0, engine::InputEvent::ScreenSize(kScreenWidth, kScreenHeight));
    engine::Random::Seed(options.seed);
    benchmark_support::SetOpponentsOnEveryLevel(kOpponents);

    game::EventManager& events = game::The::EventManager();
    int cycles = 0;
    double raceStart = -1.0;
    const auto press = [&input] {
      const double now = engine::Time::unscaledTime();
      input.Add(now, engine::InputEvent::FingerUp(1, {kScreenWidth * 0.5f, kFingerY}));
      input.Add(now + kFrame, engine::InputEvent::FingerDown(1, {kScreenWidth * 0.5f, kFingerY}));
    };
    auto started = events.RaceStarted.Subscribe([&] {
      raceStart = engine::Time::time();
      press();
    });
    auto respawned = events.CarRespawned.Subscribe([&](game::CarActor* car) {
      if (car == game::PlayerCarActor::Current()) press();
    });
    auto loaded = events.LevelLoaded.Subscribe([&] { ++cycles; });
    {
      game::FlowSession flow;
      if (auto* windows = dynamic_cast<game::RecordingWindowController*>(game::IWindowController::Current()))
        windows->SetRecordLimit(16);  // a long run keeps only the last openings
      cycles = 0;  // the first level's set-up is no cycle
      const long startKilobytes = ResidentKilobytes();
      long lastKilobytes = startKilobytes;
      std::printf("cycles  resident MB  growth per 100 cycles MB\n");
      double cycleStart = engine::Time::time();
      int lastCycle = 0;
      while (cycles < options.cycles) {
        engine.RunFrame(kFrame);
        if (options.raceSeconds > 0.0 && raceStart >= 0.0 && game::RacePhase::Current() == game::ERacePhase::Racing &&
            engine::Time::time() - raceStart >= options.raceSeconds) {
          raceStart = -1.0;
          events.PlayerFinished.Invoke();  // a short race: the finish comes early
        }
        if (cycles != lastCycle) {
          lastCycle = cycles;
          cycleStart = engine::Time::time();
          if (cycles % 100 == 0 || cycles == options.cycles) {
            const long now = ResidentKilobytes();
            std::printf("%6d  %11.1f  %24.2f\n", cycles, now / 1024.0, (now - lastKilobytes) / 1024.0);
            std::fflush(stdout);
            lastKilobytes = now;
          }
        }
        if (engine::Time::time() - cycleStart > kMaxCycleSeconds) {
          std::fprintf(stderr, "cycle %d did not end within %.0f s of game time\n", cycles + 1, kMaxCycleSeconds);
          ++failures;
          break;
        }
      }
      const long endKilobytes = ResidentKilobytes();
      std::printf("%d cycles; resident %.1f MB after the first level, %.1f MB at the end\n", cycles, startKilobytes / 1024.0,
                  endKilobytes / 1024.0);
    }
    events.RaceStarted.Unsubscribe(started);
    events.CarRespawned.Unsubscribe(respawned);
    events.LevelLoaded.Unsubscribe(loaded);
    game::PlayerCarControls::SetSource(nullptr);
    engine.Shutdown();
  }
  framework::StaticInstances::ResetForTests();
  engine::KeyValueStore::SetShared(nullptr);
  std::filesystem::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
