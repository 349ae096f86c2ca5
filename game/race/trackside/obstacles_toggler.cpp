/*
 * Listens for the player's completed laps only while enabled and acts on the exact counts 1 and 2;
 * other counts change nothing.
 */
#include "game/race/trackside/obstacles_toggler.h"

#include "game/data/events/event_manager.h"

namespace game {

void ObstaclesToggler::OnEnable() {
  EventManager::Instance().LapCompletedByPlayer.Subscribe({this, &ObstaclesToggler::OnLapCompletedByPlayer});
}

void ObstaclesToggler::OnDisable() {
  // Names the same object and method as Subscribe, so that this entry is the one removed.
  EventManager::Instance().LapCompletedByPlayer.Unsubscribe({this, &ObstaclesToggler::OnLapCompletedByPlayer});
}

void ObstaclesToggler::OnLapCompletedByPlayer(int lapsCompleted) {
  if (lapsCompleted == 1) {
    SetObjectsActive(objectsON, true);
    SetObjectsActive(objectsOFF, false);
  } else if (lapsCompleted == 2 && finishFX != nullptr) {
    finishFX->SetActive(true);
  }
}

}  // namespace game
