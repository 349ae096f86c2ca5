/*
 * Races the same levels and seeds with each field size in turn and compares what a second of
 * racing costs in CPU time. The races of one field size, over all levels, add up in a single
 * Figures, and these are kept in the order of kCarCounts. The table and the final ratio are then
 * worked out from that list, with its first entry as the base. A level that fails to load is
 * reported and left, while the other levels go on.
 */
#include "apps/benchmarks/race/car_count_scaling.h"

#include <cstdio>

#include "apps/benchmarks/race/one_race.h"
#include "apps/benchmarks/race/race_statistics.h"

namespace race_benchmark {
namespace {

// The order matters: the first count is the base of the ratios and the last is the one held
// against the goal. The table's column title and the goal's text name 8 and 32 themselves.
constexpr int kCarCounts[] = {8, 16, 32};
constexpr int kLapsNumber = 3;
constexpr double kGoalCostRatioAt32 = 4.5;  // at most, against 8 cars: linear or better

}  // namespace

int RunCarCountScaling(int racesPerLevel, uint32_t firstSeed, const std::vector<std::string>& levels) {
  bool allLoaded = true;
  std::vector<Figures> byCount;
  for (const int cars : kCarCounts) {
    Figures figures;
    for (const std::string& level : levels) {
      for (int race = 0; race < racesPerLevel; ++race) {
        race_runner::RaceSettings settings;
        settings.level = level;
        settings.carCount = cars;
        settings.lapsNumber = kLapsNumber;
        settings.seed = firstSeed + static_cast<uint32_t>(race);
        settings.scriptedPlayer = race_runner::EScriptedPlayer::LaneSweep;
        int laps = 0;
        if (!RunRace(settings, figures, laps)) {
          std::fprintf(stderr, "%s did not load\n", level.c_str());
          allLoaded = false;
          // The level's remaining seeds are skipped, but races already added stay in the figures.
          break;
        }
      }
    }
    byCount.push_back(figures);
  }

  std::printf("\ncar count scaling: %d laps (open tracks 1), lane sweep, seeds %u..%u, %zu levels, one core\n\n",
              kLapsNumber, firstSeed, firstSeed + static_cast<uint32_t>(racesPerLevel - 1), levels.size());
  std::printf("%4s %5s %9s %7s %12s %9s %11s %11s %12s %9s %12s %5s\n", "cars", "races", "race s", "CPU s",
              "CPU ms/race s", "x 8 cars", "opp. done", "crashes/opp", "respawns/opp", "mean lap", "mean last lap",
              "stuck");
  const double base = byCount.front().CpuMillisecondsPerRaceSecond();
  for (size_t i = 0; i < byCount.size(); ++i) {
    const Figures& f = byCount[i];
    char done[32];
    std::snprintf(done, sizeof(done), "%d/%d", f.opponentsFinished, f.opponents);
    std::printf("%4d %5d %9.1f %7.2f %12.2f %9.2f %11s %11.2f %12.2f %8.2fs %11.2fs %5d\n", kCarCounts[i], f.races,
                f.raceSeconds, f.cpuSeconds, f.CpuMillisecondsPerRaceSecond(),
                base > 0.0 ? f.CpuMillisecondsPerRaceSecond() / base : 0.0, done, f.CrashRecordsPerOpponent(),
                f.RespawnsPerOpponent(), f.MeanLapSeconds(), f.MeanLastLapSeconds(), f.stuckCars);
  }
  // A cost that grows in step with the field gives 32 / 8 = 4, so the goal leaves a little room
  // above that. Without a base cost the ratio is printed as 0.
  const double ratio = base > 0.0 ? byCount.back().CpuMillisecondsPerRaceSecond() / base : 0.0;
  std::printf("\n  %-42s %14.2f   goal <= %.1f %s\n", "cost per race second, 32 cars against 8", ratio,
              kGoalCostRatioAt32, ratio <= kGoalCostRatioAt32 ? "met" : "MISSED");
  // A missed goal is only printed; the exit code tells of levels that did not load.
  return allLoaded ? 0 : 1;
}

}  // namespace race_benchmark
