/*
 * Keeps a list of components enabled only while the object's track distance lies within a window
 * around the player's. OnEnable finds the distance source and joins LateUpdate; without a source
 * it does not join, which is why UpdateObject uses the pointer unchecked.
 */
#include "game/race/trackside/components_toggler_by_distance_from_player_car.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/update/update_layer_extensions.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

void ComponentsTogglerByDistanceFromPlayerCar::OnEnable() {
  if (distanceFromStartProvider == nullptr) distanceFromStartProvider = GetComponent<IDistanceFromStartProvider>();
  if (distanceFromStartProvider == nullptr) {
    engine::Log::Error("Can't find 'IDistanceFromStartProvider'");
    return;
  }
  framework::AddToUpdate(framework::EUpdateLayer::LateUpdate, this);
}

void ComponentsTogglerByDistanceFromPlayerCar::OnDisable() {
  framework::RemoveFromUpdate(framework::EUpdateLayer::LateUpdate, this);
}

void ComponentsTogglerByDistanceFromPlayerCar::UpdateObject(float deltaTime) {
  checkTimer += deltaTime;
  if (checkTimer < checkInterval) return;
  // Subtracting keeps the overshoot for the next check: with an interval of 0.5, a timer at 0.6
  // goes on from 0.1.
  checkTimer -= checkInterval;
  const PlayerCarActor* player = PlayerCarActor::Current();
  if (player == nullptr) return;
  // A plain difference: on a looped track the window does not reach across the start line.
  const float d = distanceFromStartProvider->DistanceFromStart() - player->DistanceFromStart();
  // With 100 ahead and -30 behind, d = 50 and d = -20 are active, and d = -40 is not.
  const bool active = (d > 0.0f && d < distanceAheadOfPlayerToBeActive) || (d <= 0.0f && d > distanceBehindPlayerToBeActive);
  if (active == isComponentsActive) return;
  isComponentsActive = active;
  for (const engine::Ref<engine::Component>& component : components)
    if (component != nullptr) component->SetEnabled(active);
}

}  // namespace game
