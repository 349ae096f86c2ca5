#pragma once
// The start traffic light. Its animator's countdown clip (3.5 s, as long as the race's countdown)
// calls Red1, Red2, Orange and Green; each switches on its lamp. Nothing here switches a lamp off:
// the lamps go off with the clip or the object. RaceCountdownStarted sets the animator's
// "Countdown" trigger, so the light keeps time with the flow's countdown without the flow knowing it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/utils/callback.h"

namespace game {

class StartTrafficLightObjectReferences final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RedLight1;
  engine::Ref<engine::GameObject> RedLight2;
  engine::Ref<engine::GameObject> Orange;
  engine::Ref<engine::GameObject> Green;

  template <class V>
  void visit(V& v) {
    v("RedLight1", RedLight1);
    v("RedLight2", RedLight2);
    v("Orange", Orange);
    v("Green", Green);
  }
};

class StartTrafficLightAnimator final : public engine::Component {
 public:
  static constexpr const char* kCountdownTrigger = "Countdown";
  static constexpr float kCountdownTime = 3.5f;

  engine::Ref<StartTrafficLightObjectReferences> startTrafficLightObjectReferences;

  void Red1();
  void Red2();
  void Orange();
  void Green();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SwitchOn(engine::Ref<engine::GameObject> StartTrafficLightObjectReferences::*lamp);
  void OnRaceCountdownStarted();

  framework::Callback<void()> countdownHandler_;
  bool missingReferencesLogged_ = false;
};

// Registers the scene script components for templates and their animation events.
void RegisterSceneScriptComponents();

}  // namespace game
