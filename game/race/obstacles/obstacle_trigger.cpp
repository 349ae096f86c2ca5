/*
 * Turns a collider entering the trigger into an interaction, activation or warning on the linked
 * obstacle, then tells the entering object's receiver, if it has one.
 */
#include "game/race/obstacles/obstacle_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/race/obstacles/obstacle.h"

namespace game {

void ObstacleTrigger::OnCreate() {
  // A collider already on the object wins over size, and a zero size adds none.
  if (size == engine::Vector3::zero || gameObject().GetComponent<engine::Collider>() != nullptr) return;
  gameObject().AddComponent<engine::BoxCollider>(size, true);
}

void ObstacleTrigger::OnTriggerEnter(engine::Collider& other) {
  IObstacleTriggerEventReceiver* receiver = other.gameObject().GetComponent<IObstacleTriggerEventReceiver>();
  const bool pulseAllowed = receiver != nullptr && receiver->IsPlayer();
  Obstacle* target = obstacle.get();
  // A missing or disabled obstacle skips only the event; the receiver is still told and oneTime
  // still applies.
  if (target != nullptr && target->enabled()) {
    switch (triggerEventType) {
      case EObstacleTriggerEventType::Interaction:
        target->Interact(pulseAllowed);
        if (target->IsOneTimeInteraction()) gameObject().SetActive(false);
        break;
      case EObstacleTriggerEventType::Activation:
        target->Activate(pulseAllowed);
        // Activation and Warning switch the trigger off whatever oneTime says.
        gameObject().SetActive(false);
        break;
      case EObstacleTriggerEventType::Warning:
        target->ShowWarning();
        gameObject().SetActive(false);
        break;
    }
  }
  if (receiver != nullptr) receiver->OnObstacleTriggerTriggered(*this);
  if (oneTime) gameObject().SetActive(false);
}

}  // namespace game
