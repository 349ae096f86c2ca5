/*
 * Gates the three engine passes behind one pause flag and keeps the time scale across a pause.
 */
#include "framework/update/updates_system.h"

#include "engine/core/time.h"

namespace framework {

void UpdatesSystem::Pause() {
  // A repeated Pause must not replace the saved scale with one set since the first.
  if (isPaused_) return;
  isPaused_ = true;
  savedTimeScale = engine::Time::timeScale();
}

void UpdatesSystem::Resume() {
  if (!isPaused_) return;
  isPaused_ = false;
  // Overwrites a scale that other code set during the pause.
  engine::Time::SetTimeScale(savedTimeScale);
}

void UpdatesSystem::Update() {
  if (isPaused_) return;
  Tick(regularUpdateSystems, systemsCount, engine::Time::deltaTime());
  Tick(unscaledTimeSystems, unscaledTimeSystemCount, engine::Time::unscaledDeltaTime());
}

void UpdatesSystem::FixedUpdate() {
  if (isPaused_) return;
  Tick(physicsUpdateSystems, physicsSystemCount, engine::Time::fixedDeltaTime());
}

void UpdatesSystem::LateUpdate() {
  if (isPaused_) return;
  Tick(lateUpdateUpdateSystems, lateUpdateSystemCount, engine::Time::deltaTime());
}

}  // namespace framework
