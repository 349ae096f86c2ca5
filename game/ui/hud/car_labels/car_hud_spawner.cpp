/*
 * Turns a list of template paths into labels bound to the car above this component, and takes them
 * down again. OnEnable relies on the car found in OnCreate, and spawnedCarHuds is the record from
 * which OnDisable and the visibility switch work.
 */
#include "game/ui/hud/car_labels/car_hud_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/race/cars/car_actor.h"
#include "game/ui/hud/car_labels/car_hud_base.h"

namespace game {

void CarHUDSpawner::OnCreate() { targetCar = GetComponentInParent<CarActor>(true); }

void CarHUDSpawner::OnEnable() {
  for (const std::string& path : carHudPrefabs) {
    engine::TemplateHandle label = engine::ResourceStore::Current().Load<engine::Template>(path);
    if (label == nullptr) {
      engine::Log::Error(engine::Format("[CarHUDSpawner] Car label template \"{0}\" is missing", path));
      continue;
    }
    engine::GameObject* object = label->Instantiate();
    auto* hud = object->GetComponent<CarHUDBase>();
    if (hud == nullptr) {
      engine::Log::Error(engine::Format("[CarHUDSpawner] Template \"{0}\" has no car label", path));
      // The instance already exists at this point, so it is destroyed rather than left behind
      // unbound; the remaining paths still get their labels.
      engine::Destroy(object);
      continue;
    }
    hud->BindToCar(targetCar.get());
    spawnedCarHuds.emplace_back(hud);
  }
}

void CarHUDSpawner::OnDisable() {
  for (const engine::Ref<CarHUDBase>& spawned : spawnedCarHuds) {
    CarHUDBase* hud = spawned.get();
    if (hud == nullptr) continue;
    hud->Unbind();
    engine::Destroy(&hud->gameObject());
  }
  // Without this, the next OnEnable would append its labels after references to destroyed ones.
  spawnedCarHuds.clear();
}

void CarHUDSpawner::ToggleCarHUDsVisibility(bool enable) {
  for (const engine::Ref<CarHUDBase>& spawned : spawnedCarHuds)
    if (CarHUDBase* hud = spawned.get()) hud->gameObject().SetActive(enable);
}

}  // namespace game
