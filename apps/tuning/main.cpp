// Drives the player's car around every baked level by scripted touch input and prints, per level,
// the lap time, top and mean speed, the slowest lane change and every respawn with its reason.
//   race_tuning [level ...]     (default: every level of the release list)
#include <cstdio>
#include <string>
#include <vector>

#include "apps/tuning/harness/tuning_harness.h"
#include "engine/core/engine.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"

int main(int argc, char** argv) {
  std::vector<std::string> levels(argv + 1, argv + argc);
  if (levels.empty()) levels = {"Level_01", "Level_02", "Level_03", "Level_04", "Level_05", "Level_06", "Boss_01", "Boss_02"};
  int failures = 0;
  for (const std::string& level : levels) {
    engine::Engine engine;
    engine::ResourceStore store;
    tuning::TuningReport report;
    {
      tuning::TuningHarness harness;
      tuning::TuningRun run;
      run.level = level;
      run.laneChanges = tuning::TuningHarness::LaneSweep(4000.0f, 150.0f);
      report = harness.Drive(run);
    }
    std::printf("%s\n", report.ToText().c_str());
    if (!report.lapCompleted || !report.respawns.empty()) ++failures;
    engine.Shutdown();
    framework::StaticInstances::ResetForTests();  // the ticker and tuning of this level's engine
  }
  return failures == 0 ? 0 : 1;
}
