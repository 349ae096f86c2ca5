#pragma once
// What the race runner watches while a race runs, for its report: the real respawns
// (`CarRespawned`) of each car, who leads after every frame (the standings' place 1), cars stuck
// below walking pace, and crash events raised for opponents that had already finished. Ticks on
// the LateUpdate layer after the standings; made once the race has started.
#include <vector>

#include "engine/core/object.h"
#include "framework/update/updatable.h"
#include "game/race/cars/car_crash_data.h"

namespace game {
class CarActor;
class CarsRaceDataUpdateSystem;
}

namespace race_runner {

struct LeadChange {
  float time = 0.0f;  // seconds since the start
  int carIndex = -1;  // the new leader, in the race's car list
};

struct StuckRecord {
  float time = 0.0f;  // when it had been slow for StuckSeconds
  int carIndex = -1;
  float distanceFromStart = 0.0f;
};

class RaceObserver final : public framework::IUpdatable {
 public:
  // A car not finished nor respawning, below this for StuckSeconds, is stuck.
  static constexpr float StuckSpeedKmPerHour = 5.0f;
  static constexpr float StuckSeconds = 3.0f;

  // `cars` and `standings` must outlive this; `startTime` is the race's start on the game clock.
  RaceObserver(const std::vector<engine::Ref<game::CarActor>>& cars, game::CarsRaceDataUpdateSystem& standings,
               double startTime);
  ~RaceObserver() override;
  RaceObserver(const RaceObserver&) = delete;
  RaceObserver& operator=(const RaceObserver&) = delete;

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

  const std::vector<int>& respawns() const { return respawns_; }  // per car
  const std::vector<LeadChange>& leadChanges() const { return leadChanges_; }
  const std::vector<StuckRecord>& stuck() const { return stuck_; }
  int opponentCrashEventsAfterFinish() const { return crashEventsAfterFinish_; }

 private:
  int IndexOf(const game::CarActor* car) const;
  float Now() const;
  void OnCarRespawned(game::CarActor* car);
  void OnCrash(game::CarActor* car, const game::CarCrashData& data);
  void OnCarDead(game::CarActor* car);
  void CountIfFinishedOpponent(game::CarActor* car);

  const std::vector<engine::Ref<game::CarActor>>& cars_;
  game::CarsRaceDataUpdateSystem& standings_;
  double startTime_;
  std::vector<int> respawns_;
  std::vector<float> slowSeconds_;
  std::vector<LeadChange> leadChanges_;
  std::vector<StuckRecord> stuck_;
  int crashEventsAfterFinish_ = 0;
};

}  // namespace race_runner
