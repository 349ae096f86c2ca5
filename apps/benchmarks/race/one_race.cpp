/*
 * Runs one race from an empty engine to a cleared one and adds its results to the caller's
 * figures. The allocation probe is armed once the engine and the store exist, and disarmed after
 * the runner is gone. CPU time covers the whole span, including level load and shutdown. When no
 * cars come back the race counts as not loaded, and neither figures nor laps is touched.
 */
#include "apps/benchmarks/race/one_race.h"

#include <ctime>

#include "apps/race_runner/runner/bot_opponents.h"
#include "engine/core/engine.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"
#include "tests/support/allocations/race_allocation_probe.h"

namespace race_benchmark {

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool RunRace(const race_runner::RaceSettings& settings, Figures& figures, int& laps) {
  const double cpuStart = ProcessCpuSeconds();
  test::AllocationProbe probe;
  bool loaded = false;
  {
    engine::Engine engine;
    engine::ResourceStore store;
    probe.Arm();
    race_runner::RaceResult result;
    {
      race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
      result = runner.Run(settings);
    }
    probe.Disarm();
    loaded = !result.cars.empty();
    if (loaded) {
      laps = result.lapsNumber;
      const bool measured = probe.IsMeasured();
      // A race the probe could not measure adds zero allocations and zero steps, but its other
      // results still count.
      figures.AddRace(result, measured ? probe.allocations() : 0, measured ? probe.physicsSteps() : 0);
    }
    engine.Shutdown();
    framework::StaticInstances::ResetForTests();  // the ticker and singletons of this race's engine
  }
  if (loaded) figures.cpuSeconds += ProcessCpuSeconds() - cpuStart;
  return loaded;
}

}  // namespace race_benchmark
