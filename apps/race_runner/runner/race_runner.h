#pragma once
// A whole race, headless: the baked level, the player's car (and opponents) on the start grid,
// the player's car driven by scripted touch input, the standings ranking every car, until the
// player and then every opponent finished, or the time runs out (the player's place is fixed at
// the player's finish). Reports places, lap times, respawns with their reasons
// and the standings events in the order they came. Needs a current engine and resource store.
#include <cstdint>
#include <string>
#include <vector>

#include "apps/race_runner/runner/race_start.h"
#include "apps/tuning/harness/tuning_harness.h"

namespace race_runner {

struct RaceSettings {
  std::string level;
  int carCount = 1;   // the player's car included
  int lapsNumber = 1; // an open track always races one lap
  uint32_t seed = 1;
  float maxSeconds = 600.0f;
};

enum class EStandingsEvent { LapCompletedByCar, LapCompletedByPlayer, CarFinished, PlayerFinished, PlayerCarPlaceInRaceChanged };

struct StandingsEventRecord {
  float time = 0.0f;  // seconds since the start
  EStandingsEvent type = EStandingsEvent::LapCompletedByCar;
  int carIndex = -1;  // in the race's car list; -1 for the player-only events
  int value = 0;      // lap or place
};

struct CarResult {
  bool isPlayer = false;
  int place = 0;
  bool isFinished = false;
  std::vector<float> lapTimes;  // seconds per completed lap
  std::vector<tuning::RespawnRecord> respawns;
};

struct RaceResult {
  std::string level;
  uint32_t seed = 0;
  int lapsNumber = 1;
  bool isPlayerFinished = false;
  int playerPlace = 0;
  float raceSeconds = 0.0f;
  std::vector<CarResult> cars;  // in the race's car list order, the player's car last
  std::vector<StandingsEventRecord> events;

  std::string ToText() const;
};

class RaceRunner {
 public:
  // Without a provider the player's car races alone, whatever the car count.
  explicit RaceRunner(OpponentsProvider opponents = {});

  RaceResult Run(const RaceSettings& settings);

 private:
  OpponentsProvider opponents_;
};

}  // namespace race_runner
