#include "apps/benchmarks/race/race_statistics.h"

#include <cmath>
#include <vector>

namespace race_benchmark {

RaceQuality MeasureRace(const race_runner::RaceResult& result) {
  RaceQuality quality;
  std::vector<float> finishTimes(result.cars.size(), -1.0f);
  float playerFinish = -1.0f;
  for (const race_runner::StandingsEventRecord& event : result.events) {
    if (event.type == race_runner::EStandingsEvent::PlayerFinished) playerFinish = event.time;
    if (event.type == race_runner::EStandingsEvent::CarFinished && event.carIndex >= 0 &&
        static_cast<size_t>(event.carIndex) < finishTimes.size()) {
      finishTimes[static_cast<size_t>(event.carIndex)] = event.time;
    }
  }
  for (size_t i = 0; i < result.cars.size(); ++i) {
    const race_runner::CarResult& car = result.cars[i];
    if (car.isPlayer) continue;
    ++quality.opponents;
    quality.opponentCrashRecords += static_cast<int>(car.crashes.size());
    if (!car.isFinished) continue;
    ++quality.opponentsFinished;
    if (playerFinish < 0.0f || finishTimes[i] < 0.0f) continue;
    const float gap = std::fabs(finishTimes[i] - playerFinish);
    if (quality.nearestFinishGap < 0.0f || gap < quality.nearestFinishGap) quality.nearestFinishGap = gap;
  }
  return quality;
}

void Figures::AddRace(const race_runner::RaceResult& result, int respawns, int64_t windowAllocations, int64_t windowSteps) {
  const RaceQuality quality = MeasureRace(result);
  ++races;
  if (result.isPlayerFinished) ++playersFinished;
  raceSeconds += result.raceSeconds;
  opponents += quality.opponents;
  opponentsFinished += quality.opponentsFinished;
  opponentRespawns += respawns;
  opponentCrashRecords += quality.opponentCrashRecords;
  if (quality.nearestFinishGap >= 0.0f && quality.nearestFinishGap <= CloseFinishSeconds) ++closeRaces;
  allocations += windowAllocations;
  physicsSteps += windowSteps;
}

void Figures::Add(const Figures& other) {
  races += other.races;
  playersFinished += other.playersFinished;
  raceSeconds += other.raceSeconds;
  wallSeconds += other.wallSeconds;
  opponents += other.opponents;
  opponentsFinished += other.opponentsFinished;
  opponentRespawns += other.opponentRespawns;
  opponentCrashRecords += other.opponentCrashRecords;
  closeRaces += other.closeRaces;
  allocations += other.allocations;
  physicsSteps += other.physicsSteps;
}

}  // namespace race_benchmark
