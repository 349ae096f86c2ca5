#pragma once
// The benchmark's figures: per race from the runner's result, summed per level and overall.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "apps/race_runner/runner/race_runner.h"

namespace race_benchmark {

// A race counts as close when the nearest opponent finishes within this of the player.
constexpr float CloseFinishSeconds = 5.0f;
// Lead changes count from this long after the start (the grid sorts itself out first).
constexpr float LeadChangesFromSeconds = 5.0f;

struct RaceQuality {
  int opponents = 0;
  int opponentsFinished = 0;
  int opponentRespawns = 0;
  int opponentCrashRecords = 0;  // crash detections and wall hits
  float nearestFinishGap = -1.0f;  // seconds between the player's finish and the nearest opponent's; -1: none
  int winnerIndex = -1;            // the car placed first, in the race's car list
  std::string winner;              // its profile, or "player"
  bool leadChangedLate = false;    // the leader changed at least once after LeadChangesFromSeconds
};

// Who won one race, for the spread of winners over seeds and levels.
struct RaceWinner {
  uint32_t seed = 0;
  int carIndex = -1;
};

RaceQuality MeasureRace(const race_runner::RaceResult& result);

struct Figures {
  int races = 0;
  int playersFinished = 0;
  double raceSeconds = 0.0;  // simulated
  double wallSeconds = 0.0;
  int opponents = 0;
  int opponentsFinished = 0;
  int opponentRespawns = 0;      // CarRespawned
  int opponentCrashRecords = 0;  // crash detections and wall hits
  int closeRaces = 0;
  std::map<std::string, int> winsByProfile;  // "player" for the player's wins
  std::vector<RaceWinner> winners;
  int leadChangeRaces = 0;
  int playerPlaces = 0;  // summed
  int stuckCars = 0;
  int crashEventsAfterFinish = 0;  // of finished opponents
  int64_t allocations = 0;
  int64_t physicsSteps = 0;
  double cpuSeconds = 0.0;  // the process's CPU time over the races
  double lapSeconds = 0.0;  // summed over every completed lap of every car
  int laps = 0;
  double lastLapSeconds = 0.0;  // the last lap of every car that completed more than one
  int lastLaps = 0;

  void AddRace(const race_runner::RaceResult& result, int64_t windowAllocations, int64_t windowSteps);
  void Add(const Figures& other);

  double RaceSecondsPerWallSecond() const { return wallSeconds > 0.0 ? raceSeconds / wallSeconds : 0.0; }
  double RespawnsPerOpponent() const { return opponents > 0 ? static_cast<double>(opponentRespawns) / opponents : 0.0; }
  double CrashRecordsPerOpponent() const {
    return opponents > 0 ? static_cast<double>(opponentCrashRecords) / opponents : 0.0;
  }
  double CloseRaceShare() const { return races > 0 ? static_cast<double>(closeRaces) / races : 0.0; }
  double LeadChangeShare() const { return races > 0 ? static_cast<double>(leadChangeRaces) / races : 0.0; }
  double MeanPlayerPlace() const { return races > 0 ? static_cast<double>(playerPlaces) / races : 0.0; }
  double PlayerWinShare() const;
  // The largest share of the races won by one profile (the player counted as one), and which.
  double TopProfileWinShare(std::string* profile = nullptr) const;
  // The most levels on which one car index won the same seed.
  int MostLevelsWonByOneIndexOnOneSeed() const;
  double MeanLapSeconds() const { return laps > 0 ? lapSeconds / laps : 0.0; }
  double MeanLastLapSeconds() const { return lastLaps > 0 ? lastLapSeconds / lastLaps : 0.0; }
  double CpuMillisecondsPerRaceSecond() const { return raceSeconds > 0.0 ? 1000.0 * cpuSeconds / raceSeconds : 0.0; }
  double AllocationsPerStep() const {
    return physicsSteps > 0 ? static_cast<double>(allocations) / static_cast<double>(physicsSteps) : 0.0;
  }
};

}  // namespace race_benchmark
