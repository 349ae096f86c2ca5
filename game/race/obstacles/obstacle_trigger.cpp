#include "game/race/obstacles/obstacle_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace game {

void ObstacleTrigger::OnTriggerEnter(engine::Collider& other) {
  IObstacleTriggerEventReceiver* receiver = other.gameObject().GetComponent<IObstacleTriggerEventReceiver>();
  if (receiver != nullptr) receiver->OnObstacleTriggerTriggered(*this);
  if (oneTime) gameObject().SetActive(false);
}

}  // namespace game
