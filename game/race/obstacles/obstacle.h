#pragma once
// An obstacle on the track. Its warning trigger shows a sign, its activation trigger makes it
// appear or start moving (the activation behaviour), and its interaction trigger resolves a hit:
// the interaction behaviour, an effect, a replacement object or its removal, a sound, a haptic
// pulse for the player, and the ObstacleInteractionTriggered event. Whether the hit crashes the car
// is the car's business (its bounds and the register).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/timers/base_timer.h"
#include "sdk/haptics/haptic_type.h"

namespace game {

class ObstacleWarningObject;

// What an obstacle does when it activates; runs only on a change of state.
class ObstacleActivationBehaviourBase : public engine::Component {
 public:
  bool IsActivated() const { return m_IsAcivated; }
  void Activate();
  void Deactivate();

 protected:
  virtual void ActivateInternal() = 0;
  virtual void DeactivateInternal() = 0;

 private:
  bool m_IsAcivated = false;
};

class ObstacleInteractionBehaviourBase : public engine::Component {
 public:
  virtual void OnInteraction() = 0;
};

class Obstacle final : public engine::Component {
 public:
  enum class EInitialState : int { Default = 0, Disabled = 1, Activated = 2 };
  // Instances of its effect made with the level: the whole field of eight, packed together, may
  // hit obstacles of one kind within an effect's second.
  static constexpr int kEffectsReady = 8;

  EInitialState initialState = EInitialState::Default;
  engine::Ref<engine::GameObject> obstacleObject;
  engine::Ref<ObstacleWarningObject> warningObject;
  engine::Ref<ObstacleActivationBehaviourBase> activationBehaviour;
  engine::Ref<ObstacleInteractionBehaviourBase> interactionBehaviour;
  engine::Ref<engine::GameObject> replaceObstacleObjectOnInteraction;
  bool oneTimeInteraction = true;
  bool disableOnInteraction = false;
  float disableDelay = 0.0f;
  std::string activationSound;
  std::string interactionSound;
  std::string VFXOnInteraction;
  bool useTaptickOnActivation = false;
  bool useTaptickOnInteraction = true;
  sdk::HapticType activationHaptic = sdk::HapticType::LightImpact;
  sdk::HapticType interactionHaptic = sdk::HapticType::LightImpact;

  bool IsOneTimeInteraction() const { return oneTimeInteraction; }
  bool IsActivated() const { return isActivated; }
  bool IsInteracted() const { return isInteracted; }

  // Once per obstacle.
  void Activate(bool useTaptic);
  void ShowWarning();
  void Interact(bool useTaptic);

  template <class V>
  void visit(V& v) {
    v("initialState", initialState);
    v("obstacleObject", obstacleObject);
    v("warningObject", warningObject);
    v("activationBehaviour", activationBehaviour);
    v("interactionBehaviour", interactionBehaviour);
    v("replaceObstacleObjectOnInteraction", replaceObstacleObjectOnInteraction);
    v("oneTimeInteraction", oneTimeInteraction);
    v("disableOnInteraction", disableOnInteraction);
    v("disableDelay", disableDelay);
    v("activationSound", activationSound);
    v("interactionSound", interactionSound);
    v("VFXOnInteraction", VFXOnInteraction);
    v("useTaptickOnActivation", useTaptickOnActivation);
    v("useTaptickOnInteraction", useTaptickOnInteraction);
    v("activationHaptic", activationHaptic);
    v("interactionHaptic", interactionHaptic);
  }

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void DisableWholeObstacle() { gameObject().SetActive(false); }

  bool isActivated = false;
  bool isInteracted = false;
  std::unique_ptr<framework::BaseTimer> obstacleDisableTimer;
};

}  // namespace game
