/*
 * Looks up the bound car's place by its instance id each frame, and rewrites the text only when
 * that place changes.
 */
#include "game/ui/hud/car_place_hud.h"

#include "engine/core/game_object.h"
#include "engine/core/string_format.h"
#include "game/flow/level/level.h"
#include "game/race/cars/car_actor.h"
#include "game/race/standings/cars_race_data_update_system.h"
#include "game/ui/hud/place_text.h"

namespace game {

int CarPlaceHUD::CurrentPlace() const {
  const Level* level = Level::Current();
  const CarActor* car = TargetCar();
  if (level == nullptr || level->IsCompleted() || car == nullptr) return 0;
  const CarsRaceDataUpdateSystem* standings = level->CarsRaceDataUpdateSystem();
  if (standings == nullptr) return 0;
  const auto& places = standings->CarIDToCarPlaceMap();
  const auto entry = places.find(car->InstanceID());
  return entry != places.end() ? entry->second : 0;
}

void CarPlaceHUD::LateUpdate() {
  CarHUDBase::LateUpdate();
  const int place = CurrentPlace();
  if (engine::GameObject* view = ViewHolder()) view->SetActive(place != 0);
  // Place 0 hides the view but leaves shownPlace_ as it was: a car hidden in 2nd place and shown
  // again in 2nd keeps its text, while a return in 3rd formats a new one. The initial 0 makes the
  // first real place count as a change.
  if (place == 0 || place == shownPlace_) return;
  shownPlace_ = place;
  if (engine::TextLabel* label = placeLabel.get()) label->SetText(engine::Format(placeFormat, place, PlaceSuffix(place)));
}

}  // namespace game
