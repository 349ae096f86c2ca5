/*
 * Links the race countdown to the lamps in two stages. The countdown event only sets a trigger on
 * the animator of the same object; the clip then calls the colour methods, which all go through
 * SwitchOn to the lamps held by a separate references component.
 */
#include "game/flow/scene/start_traffic_light_animator.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/events/event_manager.h"

namespace game {

void StartTrafficLightAnimator::OnEnable() {
  // Looked up afresh on each enable; the result may be null, which SwitchOn handles.
  startTrafficLightObjectReferences = engine::Engine::Current().FindObjectOfType<StartTrafficLightObjectReferences>(true);
  countdownHandler_ = EventManager::Instance().RaceCountdownStarted.Subscribe({this, &StartTrafficLightAnimator::OnRaceCountdownStarted});
}

void StartTrafficLightAnimator::OnDisable() {
  // Uses the handler stored by OnEnable, so a disabled light no longer answers the countdown.
  EventManager::Instance().RaceCountdownStarted.Unsubscribe(countdownHandler_);
}

void StartTrafficLightAnimator::OnRaceCountdownStarted() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetTrigger(kCountdownTrigger);
}

// The member pointer names the lamp, so the four operations share one set of null checks.
void StartTrafficLightAnimator::SwitchOn(engine::Ref<engine::GameObject> StartTrafficLightObjectReferences::*lamp) {
  StartTrafficLightObjectReferences* references = startTrafficLightObjectReferences.get();
  if (references == nullptr) {
    // The flag is not reset, so a component logs this once, not for each lamp of each countdown.
    if (!missingReferencesLogged_)
      engine::Log::Error("[StartTrafficLightAnimator] No StartTrafficLightObjectReferences in the scene; the lamps stay dark.");
    missingReferencesLogged_ = true;
    return;
  }
  if (engine::GameObject* object = (references->*lamp).get()) object->SetActive(true);
}

void StartTrafficLightAnimator::Red1() { SwitchOn(&StartTrafficLightObjectReferences::RedLight1); }
void StartTrafficLightAnimator::Red2() { SwitchOn(&StartTrafficLightObjectReferences::RedLight2); }
void StartTrafficLightAnimator::Orange() { SwitchOn(&StartTrafficLightObjectReferences::Orange); }
void StartTrafficLightAnimator::Green() { SwitchOn(&StartTrafficLightObjectReferences::Green); }

}  // namespace game
