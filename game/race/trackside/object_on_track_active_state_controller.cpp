/*
 * Projects the object onto the road once in Start to get its track distance, then on a timer in
 * LateUpdate compares it with the cars until one is near enough. isActive remembers the last
 * result, so the lists are touched only when it changes. It begins true, so a first check that
 * finds no car near switches them off.
 */
#include "game/race/trackside/object_on_track_active_state_controller.h"

#include "engine/core/transform.h"
#include "framework/update/update_layer_extensions.h"
#include "game/flow/level/game_utils.h"
#include "game/race/cars/car_actor.h"
#include "game/race/obstacles/signed_track_distance.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"

namespace game {

void ObjectOnTrackActiveStateController::Start() {
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  RoadSlicesMap* map = level != nullptr ? level->GetRoadSlicesMap() : nullptr;
  // With no level or map the distance stays 0.
  if (map != nullptr) distanceFromRaceTrackStart = map->Project(transform().position()).distanceFromStart;
}

void ObjectOnTrackActiveStateController::OnEnable() { framework::AddToUpdate(framework::EUpdateLayer::LateUpdate, this); }

void ObjectOnTrackActiveStateController::OnDisable() {
  framework::RemoveFromUpdate(framework::EUpdateLayer::LateUpdate, this);
}

void ObjectOnTrackActiveStateController::UpdateObject(float deltaTime) {
  activeStateCheckTimer += deltaTime;
  if (activeStateCheckTimer < activeStateCheckTimeInterval) return;
  // The remainder carries over, so checks keep their average rate.
  activeStateCheckTimer -= activeStateCheckTimeInterval;
  Check();
}

void ObjectOnTrackActiveStateController::Check() {
  const std::vector<engine::Ref<CarActor>>& cars = GameUtils::GetAllCarsInRace();
  bool active = false;
  bool anyCarBefore = false;
  bool anyCar = false;
  for (const engine::Ref<CarActor>& car : cars) {
    if (car == nullptr) continue;
    anyCar = true;
    const float d = SignedTrackDistance(distanceFromRaceTrackStart, car->DistanceFromStart());
    if (d > 0.0f) anyCarBefore = true;
    // With limits of 200 before and 50 behind, d = 150 and d = -40 are active; d = 250 and d = -60
    // are not.
    if ((d > 0.0f && d < minDistanceBeforeCarsToBeActive) || (d <= 0.0f && -d < minDistanceBehindCarsToBeActive)) {
      active = true;
      // Leaving early may miss anyCarBefore, which is only read when no car was near.
      break;
    }
  }
  if (active != isActive) {
    isActive = active;
    for (const engine::Ref<engine::Component>& component : componentsToToggle)
      if (component != nullptr) component->SetEnabled(active);
    for (const engine::Ref<engine::GameObject>& object : objectsToToggle)
      if (object != nullptr) object->SetActive(active);
  }
  // Before the race has its cars, nobody has passed anything yet.
  if (!active && anyCar && !anyCarBefore && disablePermanentlyIfBehindCars) gameObject().SetActive(false);
}

}  // namespace game
