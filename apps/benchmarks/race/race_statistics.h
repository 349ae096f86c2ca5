#pragma once
// The benchmark's figures: per race from the runner's result, summed per level and overall.
#include <cstdint>

#include "apps/race_runner/runner/race_runner.h"

namespace race_benchmark {

// A race counts as close when the nearest opponent finishes within this of the player.
constexpr float CloseFinishSeconds = 5.0f;

struct RaceQuality {
  int opponents = 0;
  int opponentsFinished = 0;
  int opponentCrashRecords = 0;  // the runner's respawn records
  float nearestFinishGap = -1.0f;  // seconds between the player's finish and the nearest opponent's; -1: none
};

RaceQuality MeasureRace(const race_runner::RaceResult& result);

struct Figures {
  int races = 0;
  int playersFinished = 0;
  double raceSeconds = 0.0;  // simulated
  double wallSeconds = 0.0;
  int opponents = 0;
  int opponentsFinished = 0;
  int opponentRespawns = 0;      // real respawns
  int opponentCrashRecords = 0;  // the runner's respawn records (crash detections)
  int closeRaces = 0;
  int64_t allocations = 0;
  int64_t physicsSteps = 0;

  void AddRace(const race_runner::RaceResult& result, int respawns, int64_t windowAllocations, int64_t windowSteps);
  void Add(const Figures& other);

  double RaceSecondsPerWallSecond() const { return wallSeconds > 0.0 ? raceSeconds / wallSeconds : 0.0; }
  double RespawnsPerOpponent() const { return opponents > 0 ? static_cast<double>(opponentRespawns) / opponents : 0.0; }
  double CrashRecordsPerOpponent() const {
    return opponents > 0 ? static_cast<double>(opponentCrashRecords) / opponents : 0.0;
  }
  double CloseRaceShare() const { return races > 0 ? static_cast<double>(closeRaces) / races : 0.0; }
  double AllocationsPerStep() const {
    return physicsSteps > 0 ? static_cast<double>(allocations) / static_cast<double>(physicsSteps) : 0.0;
  }
};

}  // namespace race_benchmark
