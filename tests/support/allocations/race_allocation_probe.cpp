/*
 * Samples the allocation and physics step counters twice during a race, and the header's getters
 * return the differences. Arm subscribes to the events, the race start puts the probe into
 * LateUpdate, the first update past the warm-up opens the window and the first finish after that
 * closes it.
 */
#include "tests/support/allocations/race_allocation_probe.h"

#include <cmath>

#include "engine/core/time.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/the.h"
#include "tests/support/allocations/allocation_counter.h"

namespace test {

void AllocationProbe::Arm() {
  game::EventManager& events = game::The::EventManager();
  events.RaceStarted.Subscribe({this, &AllocationProbe::OnRaceStarted});
  events.CarFinished.Subscribe({this, &AllocationProbe::OnCarFinished});
}

void AllocationProbe::Disarm() {
  game::EventManager& events = game::The::EventManager();
  events.RaceStarted.Unsubscribe({this, &AllocationProbe::OnRaceStarted});
  events.CarFinished.Unsubscribe({this, &AllocationProbe::OnCarFinished});
  // A race that did not start leaves the probe out of the layer, so there is nothing to remove.
  if (isInUpdate_) framework::RemoveFromUpdate(framework::EUpdateLayer::LateUpdate, this);
  isInUpdate_ = false;
}

void AllocationProbe::OnRaceStarted() {
  raceStartTime_ = engine::Time::time();
  framework::AddToUpdate(framework::EUpdateLayer::LateUpdate, this);
  isInUpdate_ = true;
}

void AllocationProbe::UpdateObject(float) {
  if (isOpen_ || engine::Time::time() - raceStartTime_ < WarmUpSeconds) return;
  isOpen_ = true;
  allocationsAtOpen_ = AllocationCount();
  stepsAtOpen_ = PhysicsStepsSoFar();
}

void AllocationProbe::OnCarFinished(game::CarActor*) {
  // A finish before the window opens is ignored, and later finishes can't move the closing sample.
  if (!isOpen_ || isClosed_) return;
  allocationsAtClose_ = AllocationCount();
  stepsAtClose_ = PhysicsStepsSoFar();
  isClosed_ = true;
}

int64_t AllocationProbe::PhysicsStepsSoFar() {
  // Rounds because the quotient of two floating-point times can fall just beside a whole number:
  // 2.0 s at 0.02 s is step 100, not 99.
  return std::llround(engine::Time::fixedTime() / static_cast<double>(engine::Time::fixedDeltaTime()));
}

}  // namespace test
