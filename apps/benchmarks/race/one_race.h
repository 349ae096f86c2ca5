#pragma once
// One whole race in a fresh engine, as the headless runner runs it, added to the benchmark's figures.
#include "apps/benchmarks/race/race_statistics.h"
#include "apps/race_runner/runner/race_runner.h"

namespace race_benchmark {

// Adds the race's figures (its CPU time among them); false when the level did not load. `laps` is
// the lap count the race ran.
bool RunRace(const race_runner::RaceSettings& settings, Figures& figures, int& laps);

// The process's CPU time so far, seconds.
double ProcessCpuSeconds();

}  // namespace race_benchmark
