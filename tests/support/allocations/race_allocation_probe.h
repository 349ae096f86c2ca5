#pragma once
// Counts the heap allocations of a running race per physics step: the window opens a warm-up after
// RaceStarted (scratch lists have grown by then) and closes at the first car's finish (what follows
// is the finish slow-down and the end of the race, not racing). Arm it before the race runs and
// Disarm it after, while the update layers still exist.
#include <cstdint>

#include "framework/update/updatable.h"

namespace game {
class CarActor;
}

namespace test {

class AllocationProbe : public framework::IUpdatable {
 public:
  static constexpr double WarmUpSeconds = 2.0;

  void Arm();
  void Disarm();

  bool IsMeasured() const { return isClosed_; }
  int64_t allocations() const { return allocationsAtClose_ - allocationsAtOpen_; }
  int64_t physicsSteps() const { return stepsAtClose_ - stepsAtOpen_; }

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

 private:
  void OnRaceStarted();
  void OnCarFinished(game::CarActor* car);
  static int64_t PhysicsStepsSoFar();

  bool isInUpdate_ = false;
  double raceStartTime_ = 0.0;
  bool isOpen_ = false;
  bool isClosed_ = false;
  int64_t allocationsAtOpen_ = 0;
  int64_t allocationsAtClose_ = 0;
  int64_t stepsAtOpen_ = 0;
  int64_t stepsAtClose_ = 0;
};

}  // namespace test
