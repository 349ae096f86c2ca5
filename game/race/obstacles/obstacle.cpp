/*
 * Takes an obstacle through warning, activation and interaction, with isActivated and isInteracted
 * recording how far it has come. Interact activates first, so a hit on an obstacle that was not
 * yet activated still shows it and starts its behaviour. OnCreate has to run before Interact,
 * because it makes the timer for delayed removal.
 */
#include "game/race/obstacles/obstacle.h"

#include "framework/sound/sound_manager.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/vfx/vfx_manager.h"
#include "game/data/events/event_manager.h"
#include "game/race/obstacles/obstacle_warning_object.h"
#include "sdk/haptics/haptics.h"

namespace game {
namespace {

void PlaySound(const std::string& clipPath) {
  if (clipPath.empty()) return;
  if (framework::SoundManager* sounds = framework::SoundManager::Instance()) sounds->PlaySoundByClipPath(clipPath);
}

}  // namespace

void ObstacleActivationBehaviourBase::Activate() {
  if (m_IsAcivated) return;
  // Set before the hook runs, so a nested call from inside it returns at the guard.
  m_IsAcivated = true;
  ActivateInternal();
}

void ObstacleActivationBehaviourBase::Deactivate() {
  if (!m_IsAcivated) return;
  m_IsAcivated = false;
  DeactivateInternal();
}

void Obstacle::OnCreate() {
  obstacleDisableTimer = std::make_unique<framework::BaseTimer>();
  obstacleDisableTimer->AddCallback([this] { DisableWholeObstacle(); });
  switch (initialState) {
    case EInitialState::Activated:
      // Takes the same path as a later activation, sound included, but without the haptic pulse.
      Activate(false);
      break;
    case EInitialState::Disabled:
      if (engine::GameObject* shown = obstacleObject.get()) shown->SetActive(false);
      break;
    case EInitialState::Default:
      break;
  }
  if (engine::GameObject* replacement = replaceObstacleObjectOnInteraction.get()) replacement->SetActive(false);
  // Its effect is made with the level, so that a hit during the race allocates nothing.
  if (!VFXOnInteraction.empty())
    if (framework::VFXManager* effects = framework::VFXManager::Instance()) effects->Preload(VFXOnInteraction, kEffectsReady);
}

void Obstacle::OnDisable() {
  if (obstacleDisableTimer && obstacleDisableTimer->IsActive()) {
    // The update layer was handed a raw pointer to the timer, so a running timer is withdrawn
    // here.
    obstacleDisableTimer->Stop();
    framework::RemoveFromUpdate(framework::EUpdateLayer::Common, obstacleDisableTimer.get());
  }
}

void Obstacle::Activate(bool useTaptic) {
  if (isActivated) return;
  isActivated = true;
  if (engine::GameObject* shown = obstacleObject.get()) shown->SetActive(true);
  if (ObstacleActivationBehaviourBase* behaviour = activationBehaviour.get())
    if (!behaviour->IsActivated()) behaviour->Activate();
  if (ObstacleWarningObject* warning = warningObject.get())
    if (warning->IsActive()) warning->Disable();
  PlaySound(activationSound);
  if (useTaptic && useTaptickOnActivation) sdk::Haptics::Play(activationHaptic);
}

void Obstacle::ShowWarning() {
  if (isActivated) return;
  if (ObstacleWarningObject* warning = warningObject.get()) warning->Activate();
}

void Obstacle::Interact(bool useTaptic) {
  // With oneTimeInteraction off, each hit repeats the effect, sound and event, while Activate
  // returns at its own guard after the first.
  if (oneTimeInteraction && isInteracted) return;
  isInteracted = true;
  Activate(false);
  if (ObstacleInteractionBehaviourBase* behaviour = interactionBehaviour.get()) behaviour->OnInteraction();
  engine::GameObject* shown = obstacleObject.get();
  // The effect belongs where the visible object is now, which may have moved away from the
  // obstacle's own transform.
  const engine::Transform& placed = shown != nullptr ? shown->transform() : transform();
  if (!VFXOnInteraction.empty())
    if (framework::VFXManager* effects = framework::VFXManager::Instance())
      effects->PlayEffect(VFXOnInteraction, placed.position(), placed.rotation());
  engine::GameObject* replacement = replaceObstacleObjectOnInteraction.get();
  // A replacement takes precedence over disableOnInteraction and its delay. Once the swap is done
  // the shown object is inactive, so a repeated hit goes to the other branch.
  if (shown != nullptr && shown->activeSelf() && replacement != nullptr) {
    shown->SetActive(false);
    replacement->transform().SetPositionAndRotation(placed.position(), placed.rotation());
    replacement->SetActive(true);
  } else if (disableOnInteraction) {
    if (disableDelay > 0.0f) {
      obstacleDisableTimer->Start(disableDelay);
      framework::AddToUpdate(framework::EUpdateLayer::Common, obstacleDisableTimer.get());
    } else if (shown != nullptr) {
      // Without a delay only the shown object is hidden, whereas the timer's callback switches off
      // the whole game object.
      shown->SetActive(false);
    }
  }
  PlaySound(interactionSound);
  if (useTaptic && useTaptickOnInteraction) sdk::Haptics::Play(interactionHaptic);
  // Raised last, so listeners find the flags and any swap already in place.
  EventManager::Instance().ObstacleInteractionTriggered.Invoke(this);
}

}  // namespace game
