// Whole headless races on one core: 8 cars, 3 laps (open tracks race 1), every baked level, fixed
// seeds, each raced by both scripted players (the lane sweep, then the racing line). Prints per
// level and overall: seconds of race simulated per wall-clock second (the whole process, level
// loads included), peak resident memory, heap allocations per physics step while racing, and the
// race quality (opponents finishing, respawns, how close the field finishes, who wins, lead
// changes, the players' places, stuck cars, crash events of finished opponents).
//   race_benchmark [races per level = 5] [first seed = 1] [level ...]   (default: every baked level)
//   race_benchmark scaling [races per level = 2] [first seed = 1] [level ...]   (8, 16 and 32 cars)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/benchmarks/race/car_count_scaling.h"
#include "apps/benchmarks/race/one_race.h"
#include "apps/benchmarks/race/race_statistics.h"
#include "apps/benchmarks/support/one_core.h"
#include "apps/race_runner/runner/race_runner.h"
#include "engine/resources/asset_roots.h"
#include "sdk/haptics/haptics.h"
#include "tests/support/allocations/race_allocation_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCarCount = 8;
constexpr int kLapsNumber = 3;
constexpr double kGoalRaceSecondsPerWallSecond = 200.0;
constexpr double kGoalPeakResidentMegabytes = 64.0;
constexpr double kGoalRespawnsPerOpponent = 1.0;
constexpr double kGoalCloseRaceShare = 0.8;
constexpr double kGoalTopProfileWinShare = 0.5;   // at most
constexpr double kGoalLeadChangeShare = 0.7;      // at least
constexpr double kGoalRacingLineWinShare = 0.25;  // at least

// Uses the steady clock, so a change of the system time during a run cannot distort the figure.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Passing an error code keeps a missing folder from throwing: the loop then has no entries and
// main reports the empty list. The names are sorted because a directory lists its entries in no
// set order.
std::vector<std::string> BakedLevels() {
  std::vector<std::string> levels;
  const std::filesystem::path folder = engine::AssetRoots::Find().generated / "LevelPrefabs";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json") levels.push_back(entry.path().stem().string());
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// This is the high-water mark of the whole process, not the memory held now, so one large level
// sets it for the entire run.
double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void PrintHeader() {
  std::printf("%-9s %4s %5s %9s %7s %9s %11s %12s %11s %8s %11s %6s %6s %5s %6s\n", "level", "laps", "races", "race s",
              "wall s", "race s/s", "opp. done", "respawns/opp", "crashes/opp", "close", "alloc/step", "lead", "place",
              "stuck", "after");
}

// The column widths here must match those in PrintHeader. Shares are kept as fractions and turned
// into percent only for printing.
void PrintRow(const std::string& name, int laps, const race_benchmark::Figures& f) {
  char done[32];
  std::snprintf(done, sizeof(done), "%d/%d", f.opponentsFinished, f.opponents);
  std::printf("%-9s %4d %5d %9.1f %7.2f %9.1f %11s %12.2f %11.2f %7.0f%% %11.2f %5.0f%% %6.2f %5d %6d\n", name.c_str(), laps,
              f.races, f.raceSeconds, f.wallSeconds, f.RaceSecondsPerWallSecond(), done, f.RespawnsPerOpponent(),
              f.CrashRecordsPerOpponent(), f.CloseRaceShare() * 100.0, f.AllocationsPerStep(), f.LeadChangeShare() * 100.0,
              f.MeanPlayerPlace(), f.stuckCars, f.crashEventsAfterFinish);
}

// The goal is display text only and the caller decides whether it is met, so a changed kGoal
// constant needs its text changed at the call as well.
void PrintGoal(const char* figure, const std::string& value, const char* goal, bool met) {
  std::printf("  %-42s %14s   goal %-10s %s\n", figure, value.c_str(), goal, met ? "met" : "MISSED");
}

// The format must take exactly one double. Text beyond 63 characters is cut off.
std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so that the overall race seconds per wall second also pay for
  // start-up and level loads.
  const Clock::time_point processStart = Clock::now();
  benchmark_support::PinToOneCore();
  sdk::Haptics::SetEnabled(false);  // no motor here: the desktop backend would log every pulse of the player's hits
  const bool scaling = argc > 1 && std::strcmp(argv[1], "scaling") == 0;
  // Dropping the word shifts the rest down, so both modes read the same positions: after "scaling
  // 3 7 Level_03", argv[1] is "3" and argv[2] is "7".
  if (scaling) {
    --argc;
    ++argv;
  }
  // Text that is not a number reads as 0 and is raised to one race.
  const int racesPerLevel = argc > 1 ? std::max(1, std::atoi(argv[1])) : (scaling ? 2 : 5);
  const uint32_t firstSeed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1u;
  // Everything from the third argument on is a level name. The min keeps the range empty, and
  // inside argv, when fewer arguments are given.
  std::vector<std::string> levels(argv + std::min(argc, 3), argv + argc);
  if (levels.empty()) levels = BakedLevels();
  // The races follow the baked levels, which the baker's road code makes: name the bake a run read.
  std::printf("baked levels from %s\n", (engine::AssetRoots::Find().generated / "LevelPrefabs").c_str());
  if (levels.empty()) {
    std::fprintf(stderr, "no baked levels found\n");
    return 2;
  }
  // The level list is settled first, so both modes share the same default and the same exit code 2
  // for an empty one.
  if (scaling) return race_benchmark::RunCarCountScaling(racesPerLevel, firstSeed, levels);

  // This order is relied on below: index 0 is the lane sweep and index 1 the racing line, in the
  // names, the figures and the goals.
  const race_runner::EScriptedPlayer players[] = {race_runner::EScriptedPlayer::LaneSweep,
                                                  race_runner::EScriptedPlayer::RacingLine};
  const char* playerNames[] = {"lane sweep", "racing line"};
  // Filled by the races themselves, since an open track runs fewer laps than asked for. A level
  // that never loads keeps 0.
  std::vector<int> levelLaps(levels.size(), 0);
  std::vector<race_benchmark::Figures> levelFigures[2];
  race_benchmark::Figures playerTotals[2];
  bool allLoaded = true;
  // Both players race the same levels with the same seeds, so their win shares and mean places can
  // be set against each other.
  for (int player = 0; player < 2; ++player) {
    for (size_t level = 0; level < levels.size(); ++level) {
      const Clock::time_point levelStart = Clock::now();
      race_benchmark::Figures figures;
      for (int race = 0; race < racesPerLevel; ++race) {
        race_runner::RaceSettings settings;
        settings.level = levels[level];
        settings.carCount = kCarCount;
        settings.lapsNumber = kLapsNumber;
        settings.seed = firstSeed + static_cast<uint32_t>(race);
        settings.scriptedPlayer = players[player];
        if (!race_benchmark::RunRace(settings, figures, levelLaps[level])) {
          std::fprintf(stderr, "%s did not load\n", levels[level].c_str());
          allLoaded = false;
          // Only this level's remaining races are dropped. Its figures are still stored below,
          // which keeps levelFigures in step with levels for the tables.
          break;
        }
      }
      // Set before the figures are copied and totalled, so that the level's row and the player's
      // total both get it.
      figures.wallSeconds = SecondsSince(levelStart);
      levelFigures[player].push_back(figures);
      playerTotals[player].Add(figures);
    }
  }
  race_benchmark::Figures total;
  for (const race_benchmark::Figures& figures : playerTotals) total.Add(figures);
  // Replaces whatever the sums left here with the time since the process started, and therefore
  // has to come after both Add calls.
  total.wallSeconds = SecondsSince(processStart);
  const double peakMegabytes = PeakResidentMegabytes();

  for (int player = 0; player < 2; ++player) {
    std::printf("\n%s: %d cars, %d laps (open tracks 1), seeds %u..%u, one core\n\n", playerNames[player], kCarCount,
                kLapsNumber, firstSeed, firstSeed + static_cast<uint32_t>(racesPerLevel - 1));
    PrintHeader();
    for (size_t i = 0; i < levels.size(); ++i) PrintRow(levels[i], levelLaps[i], levelFigures[player][i]);
    // The overall row shows the lap count that was asked for, although open tracks among the
    // levels ran a single lap.
    PrintRow("all", kLapsNumber, playerTotals[player]);
    std::printf("wins:");
    for (const auto& [profile, wins] : playerTotals[player].winsByProfile) std::printf(" %s %d", profile.c_str(), wins);
    // The player is named as the last index, 7 in a field of 8.
    std::printf("\nwinner's car index by seed (the player is %d):\n", kCarCount - 1);
    for (size_t i = 0; i < levels.size(); ++i) {
      std::printf("  %-9s", levels[i].c_str());
      for (const race_benchmark::RaceWinner& winner : levelFigures[player][i].winners) std::printf(" %d", winner.carIndex);
      std::printf("\n");
    }
  }
  std::printf("\nrespawns/opp: real respawns (CarRespawned); crashes/opp: crash detections and wall hits; lead: races whose\n"
              "leader changed after %.0f s; place: the player's mean place; stuck: cars below %.0f km/h for %.0f s, not\n"
              "respawning, not finished; after: crash events of opponents after their finish\n",
              race_benchmark::LeadChangesFromSeconds, race_runner::RaceObserver::StuckSpeedKmPerHour,
              race_runner::RaceObserver::StuckSeconds);
  std::printf("player finished %d/%d races; %lld allocations counted over %lld physics steps (from %.0f s after the start "
              "to the first finish)\n\n",
              total.playersFinished, total.races, static_cast<long long>(total.allocations),
              static_cast<long long>(total.physicsSteps),
              test::AllocationProbe::WarmUpSeconds);
  // Goals about the balance between opponents use the lane-sweep races alone, and those about
  // driving skill use the racing line. The rest are judged on both players' races together.
  const race_benchmark::Figures& sweep = playerTotals[0];
  const race_benchmark::Figures& line = playerTotals[1];
  PrintGoal("race seconds per wall second (whole process)", Number("%.1f", total.RaceSecondsPerWallSecond()), ">= 200",
            total.RaceSecondsPerWallSecond() >= kGoalRaceSecondsPerWallSecond);
  PrintGoal("peak resident memory, MB", Number("%.1f", peakMegabytes), "< 64", peakMegabytes < kGoalPeakResidentMegabytes);
  // Judged by the raw count, not by the rounded rate: 3 allocations over 100000 steps print as
  // 0.00 and still miss the goal.
  PrintGoal("heap allocations per physics step", Number("%.2f", total.AllocationsPerStep()), "0", total.allocations == 0);
  PrintGoal("opponents finished", std::to_string(total.opponentsFinished) + "/" + std::to_string(total.opponents), "all",
            total.opponentsFinished == total.opponents);
  PrintGoal("respawns per opponent per race", Number("%.2f", total.RespawnsPerOpponent()), "< 1",
            total.RespawnsPerOpponent() < kGoalRespawnsPerOpponent);
  PrintGoal("races with the nearest opponent within 5 s", Number("%.0f %%", total.CloseRaceShare() * 100.0), ">= 80 %",
            total.CloseRaceShare() >= kGoalCloseRaceShare);
  std::string topProfile;
  // This call also fills in topProfile, so it has to run before the label below is built from it.
  const double topShare = sweep.TopProfileWinShare(&topProfile);
  PrintGoal(("most wins by one profile (" + topProfile + "), sweep").c_str(), Number("%.0f %%", topShare * 100.0), "<= 50 %",
            topShare <= kGoalTopProfileWinShare);
  const int mostLevels = sweep.MostLevelsWonByOneIndexOnOneSeed();
  // Doubling the count avoids a fraction: of 5 levels, 2 won by one index pass (4 <= 5) and 3 miss
  // (6 > 5).
  PrintGoal("most levels one car index won on a seed, sweep", std::to_string(mostLevels) + "/" + std::to_string(levels.size()),
            "not most", mostLevels * 2 <= static_cast<int>(levels.size()));
  PrintGoal("races with a lead change after 5 s, sweep", Number("%.0f %%", sweep.LeadChangeShare() * 100.0), ">= 70 %",
            sweep.LeadChangeShare() >= kGoalLeadChangeShare);
  PrintGoal("racing line: races won", Number("%.0f %%", line.PlayerWinShare() * 100.0), ">= 25 %",
            line.PlayerWinShare() >= kGoalRacingLineWinShare);
  // A lower place is better, and the comparison is strict, so equal means miss the goal.
  PrintGoal("mean place, racing line vs sweep",
            Number("%.2f", line.MeanPlayerPlace()) + " vs " + Number("%.2f", sweep.MeanPlayerPlace()), "better",
            line.MeanPlayerPlace() < sweep.MeanPlayerPlace());
  PrintGoal("stuck cars", std::to_string(total.stuckCars), "0", total.stuckCars == 0);
  PrintGoal("crash events of finished opponents", std::to_string(total.crashEventsAfterFinish), "0",
            total.crashEventsAfterFinish == 0);
  PrintGoal("players finished", std::to_string(total.playersFinished) + "/" + std::to_string(total.races), "all",
            total.playersFinished == total.races);
  // Goals do not affect the exit code: 0 means that every level loaded, 1 that at least one did
  // not. A script that needs the goals has to read the printed lines.
  return allLoaded ? 0 : 1;
}
