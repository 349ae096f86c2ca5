/*
 * Checks what entered the trigger against the tag and player filters, then switches the two object
 * lists.
 */
#include "game/race/trackside/toggle_objects_by_on_trigger_enter_event.h"

#include "engine/physics/collider.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/trackside/obstacles_toggler.h"

namespace game {

void ToggleObjectsByOnTriggerEnterEvent::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  // An empty filter lets any tag through.
  if (!otherColliderTagNameFilter.empty() && !object.CompareTag(otherColliderTagNameFilter)) return;
  if (enableOnlyIfActivatedByPlayer && object.GetComponentInParent<PlayerCarActor>(true) == nullptr) return;
  SetObjectsActive(objectsToEnable, true);
  // Runs second, so an object in both lists ends up off.
  SetObjectsActive(objectsToDisable, false);
}

}  // namespace game
