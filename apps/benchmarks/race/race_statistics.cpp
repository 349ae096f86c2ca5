/*
 * Turns race results into benchmark figures in two stages. MeasureRace reduces one result to a
 * RaceQuality, and AddRace folds that, together with totals read straight from the result, into
 * running sums. Add merges one set of sums into another, and the share methods divide only when
 * asked, so merged figures weigh every race equally rather than averaging averages.
 */
#include "apps/benchmarks/race/race_statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace race_benchmark {

RaceQuality MeasureRace(const race_runner::RaceResult& result) {
  RaceQuality quality;
  // Parallel to result.cars; -1 marks a car without a finish event. Events may name an index
  // outside the list, so the loop below checks the range, with the sign tested before the cast to
  // size_t.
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
    if (car.place == 1) {
      quality.winnerIndex = static_cast<int>(i);
      quality.winner = car.isPlayer ? "player" : car.profile;
    }
    if (car.isPlayer) continue;
    ++quality.opponents;
    quality.opponentRespawns += car.respawns;
    quality.opponentCrashRecords += static_cast<int>(car.crashes.size());
    if (!car.isFinished) continue;
    ++quality.opponentsFinished;
    // A gap needs both times. With the player at 92.0 s and opponents at 90.5 s and 95.0 s, the
    // gaps are 1.5 and 3.0, so 1.5 is kept; finishing ahead or behind counts alike.
    if (playerFinish < 0.0f || finishTimes[i] < 0.0f) continue;
    const float gap = std::fabs(finishTimes[i] - playerFinish);
    if (quality.nearestFinishGap < 0.0f || gap < quality.nearestFinishGap) quality.nearestFinishGap = gap;
  }
  // The first lead change is skipped whatever its time, and the empty check keeps the iterator
  // from stepping past the end. Changes at 0 s and 7 s give true; a single one at 8 s gives false.
  quality.leadChangedLate = std::any_of(result.leadChanges.begin() + (result.leadChanges.empty() ? 0 : 1),
                                         result.leadChanges.end(),
                                         [](const race_runner::LeadChange& change) { return change.time > LeadChangesFromSeconds; });
  return quality;
}

void Figures::AddRace(const race_runner::RaceResult& result, int64_t windowAllocations, int64_t windowSteps) {
  const RaceQuality quality = MeasureRace(result);
  ++races;
  if (result.isPlayerFinished) ++playersFinished;
  raceSeconds += result.raceSeconds;
  opponents += quality.opponents;
  opponentsFinished += quality.opponentsFinished;
  opponentRespawns += quality.opponentRespawns;
  opponentCrashRecords += quality.opponentCrashRecords;
  // The lower bound matters: the -1 that stands for no gap would otherwise pass as a close finish.
  if (quality.nearestFinishGap >= 0.0f && quality.nearestFinishGap <= CloseFinishSeconds) ++closeRaces;
  ++winsByProfile[quality.winner];
  winners.push_back({result.seed, quality.winnerIndex});
  if (quality.leadChangedLate) ++leadChangeRaces;
  playerPlaces += result.playerPlace;
  stuckCars += static_cast<int>(result.stuck.size());
  crashEventsAfterFinish += result.opponentCrashEventsAfterFinish;
  allocations += windowAllocations;
  physicsSteps += windowSteps;
  for (const race_runner::CarResult& car : result.cars) {
    for (const float lap : car.lapTimes) lapSeconds += lap;
    laps += static_cast<int>(car.lapTimes.size());
    // Lap totals include the player's car. Laps of 30, 28 and 27 s add 85 s and three laps above,
    // then 27 s and one last lap here; a car with a single lap adds nothing here.
    if (car.lapTimes.size() < 2) continue;
    lastLapSeconds += car.lapTimes.back();
    ++lastLaps;
  }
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
  for (const auto& [profile, wins] : other.winsByProfile) winsByProfile[profile] += wins;
  winners.insert(winners.end(), other.winners.begin(), other.winners.end());
  leadChangeRaces += other.leadChangeRaces;
  playerPlaces += other.playerPlaces;
  stuckCars += other.stuckCars;
  crashEventsAfterFinish += other.crashEventsAfterFinish;
  allocations += other.allocations;
  physicsSteps += other.physicsSteps;
  cpuSeconds += other.cpuSeconds;
  lapSeconds += other.lapSeconds;
  laps += other.laps;
  lastLapSeconds += other.lastLapSeconds;
  lastLaps += other.lastLaps;
}

double Figures::PlayerWinShare() const {
  const auto wins = winsByProfile.find("player");
  return races > 0 && wins != winsByProfile.end() ? static_cast<double>(wins->second) / races : 0.0;
}

double Figures::TopProfileWinShare(std::string* profile) const {
  int most = 0;
  for (const auto& [name, wins] : winsByProfile) {
    // Ties keep the name that sorts first, since the map is ordered and only a larger count
    // replaces it. Without any wins, *profile is left untouched.
    if (wins <= most) continue;
    most = wins;
    if (profile != nullptr) *profile = name;
  }
  return races > 0 ? static_cast<double>(most) / races : 0.0;
}

int Figures::MostLevelsWonByOneIndexOnOneSeed() const {
  std::map<std::pair<uint32_t, int>, int> levelsWon;
  int most = 0;
  // Each winner raises its own seed and index count before the comparison. Winners {5,2}, {5,3},
  // {5,2} and {6,2} give 2, from seed 5 and index 2.
  for (const RaceWinner& winner : winners) most = std::max(most, ++levelsWon[{winner.seed, winner.carIndex}]);
  return most;
}

}  // namespace race_benchmark
