#pragma once
// A whole race, headless: the baked level, the player's car (and opponents) on the start grid,
// the player's car driven by a scripted player, the standings ranking every car, until the
// player and then every opponent finished, or the time runs out (the player's place is fixed at
// the player's finish, where the player lifts the finger). Reports places, lap and finish times,
// respawns, crashes with their reasons, lead changes, stuck cars and the standings events in the
// order they came. Needs a current engine and resource store.
#include <cstdint>
#include <string>
#include <vector>

#include "apps/race_runner/runner/race_observer.h"
#include "apps/race_runner/runner/race_start.h"
#include "apps/tuning/harness/tuning_harness.h"

namespace race_runner {

enum class EScriptedPlayer {
  LaneSweep,    // finger down, a drag across the road every 150 m (-4, 0, 4, 0 m)
  RacingLine,   // finger down, round obstacles and cars ahead, else the inside of the bends
};

struct RaceSettings {
  std::string level;
  int carCount = 1;   // the player's car included
  int lapsNumber = 1; // an open track always races one lap
  uint32_t seed = 1;
  float maxSeconds = 600.0f;
  EScriptedPlayer scriptedPlayer = EScriptedPlayer::LaneSweep;
  // Nobody sees or hears a headless race, so the wheel models and the engine sound's feed stay off;
  // on, they run as in the game (the race is the same either way).
  bool presentation = false;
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
  std::string profile;          // the opponent's AI profile (its asset's name); empty for the player
  std::vector<float> lapTimes;  // seconds per completed lap
  float finishTime = -1.0f;     // seconds since the start; -1 when it did not finish
  int respawns = 0;             // CarRespawned
  std::vector<tuning::RespawnRecord> crashes;  // crash detections and wall hits, with their reasons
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
  std::vector<LeadChange> leadChanges;  // the first leader at the first update, then every change
  std::vector<StuckRecord> stuck;
  int opponentCrashEventsAfterFinish = 0;  // crash, dead and wall-hit events of finished opponents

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
