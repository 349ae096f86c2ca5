/*
 * Keeps a label in step with the player's race place by listening to the place event between
 * enable and disable.
 */
#include "game/ui/hud/player_place_indicator.h"

#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/flow/level/level.h"
#include "game/ui/hud/place_text.h"

namespace game {

void PlayerPlaceIndicator::OnEnable() {
  The::EventManager().PlayerCarPlaceInRaceChanged.Subscribe({this, &PlayerPlaceIndicator::SetPlace});
  // The event brings later changes, so the present place is written at once. Without a current
  // level the label keeps its text until the first event.
  if (const Level* level = Level::Current()) SetPlace(level->PlayerCarPlaceInRace());
}

void PlayerPlaceIndicator::OnDisable() {
  The::EventManager().PlayerCarPlaceInRaceChanged.Unsubscribe({this, &PlayerPlaceIndicator::SetPlace});
}

void PlayerPlaceIndicator::SetPlace(int place) {
  engine::TextLabel* label = placeText.get();
  if (label == nullptr) return;
  label->SetText(engine::Format(format, place, PlaceSuffix(place)));
}

}  // namespace game
