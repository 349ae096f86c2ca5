#pragma once
// Where the race of the current level stands. The start is split in two so the countdown stands
// between them: set-up ends with the cars on the grid; the go (Level::Start) begins the racing.
namespace game {

enum class ERacePhase { SetUp, Countdown, Racing, Finished, PostRace };

class RacePhase {
 public:
  RacePhase() = delete;

  static ERacePhase Current() { return s_Current; }
  static void Set(ERacePhase phase) { s_Current = phase; }

 private:
  static inline ERacePhase s_Current = ERacePhase::SetUp;
};

}  // namespace game
