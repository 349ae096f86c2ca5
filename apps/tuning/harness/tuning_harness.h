#pragma once
// Headless driving of the player's car on a baked level by scripted touch input: the finger held
// down from the start, and drags to given lanes at given track distances. Reports the lap time,
// top and mean speed, every respawn with its reason, and how long the slowest lane change took.
// Needs a current engine and resource store; sets up the ticker, the input and the car itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "game/race/cars/car_crash_data.h"

namespace game {
class PlayerCarActor;
}

namespace tuning {

struct LaneChange {
  float atDistance = 0.0f;  // metres of progress from the start
  float lane = 0.0f;        // lateral offset, metres
};

struct TuningRun {
  std::string level;
  std::vector<LaneChange> laneChanges;
  float maxSeconds = 240.0f;
  // Called with the cars on the grid, right before the finger goes down (a race starts its
  // standings and opponents here).
  std::function<void()> onStart;
  // When set, the drive ends when this holds instead of after one lap's progress.
  std::function<bool()> isDone;
};

struct RespawnRecord {
  int carInstanceID = 0;
  game::ECarCrashReason reason = game::ECarCrashReason::Undefined;
  float distanceFromStart = 0.0f;
};

struct TuningReport {
  std::string level;
  bool lapCompleted = false;
  float lapTime = 0.0f;
  float topSpeed = 0.0f;   // km/h
  float meanSpeed = 0.0f;  // km/h
  std::vector<RespawnRecord> respawns;
  // Seconds from a drag until the car was within 0.5 m of the new lane; -1 when one never got there.
  float slowestLaneChange = 0.0f;

  std::string ToText() const;
};

const char* ReasonName(game::ECarCrashReason reason);

// What a race needs before its cars are made: the ticker and its layers, the game's race
// components, and the touch module on the Input layer (inactive until a drive or race turns it on).
void PrepareRaceSystems();
// The player's car from its template, made current and the only car of `RaceCars::All()`; null
// when the template does not load.
game::PlayerCarActor* CreatePlayerCar();

class TuningHarness {
 public:
  static constexpr int ScreenWidth = 1080;
  static constexpr int ScreenHeight = 1920;
  static constexpr float FrameTime = 1.0f / 60.0f;

  TuningHarness();
  ~TuningHarness();

  // Loads the level, stands the car on the grid and drives one lap (or until maxSeconds) by touch.
  // Outside Drive the touch input is off, so tests may drive the car directly.
  TuningReport Drive(const TuningRun& run);
  // Lane changes every `spacing` metres across the road (-4, 0, 4, 0, ...), for a lap of `lapLength`.
  static std::vector<LaneChange> LaneSweep(float lapLength, float spacing);

  game::PlayerCarActor& Car() const { return *car_; }
  // Runs frames of FrameTime.
  void Frames(int count);

 private:
  void Press(float x);
  void Release();
  void DragBy(float pixels);

  engine::ScriptedInputSource input_;
  std::unique_ptr<engine::InputSystem> inputSystem_;
  game::PlayerCarActor* car_ = nullptr;
  float fingerX_ = ScreenWidth * 0.5f;
};

}  // namespace tuning
