#pragma once
// Plays an AnimatorController on its object: the current state of each layer, the parameters, and
// the animation events. Posing the object from the clips is the animation backend's; here the
// state machine runs as plain, deterministic state.
//
// Events: when a state's normalized time passes an event's time during Update (an event at 0 fires
// on the first Update after the state is entered, also with a zero step), the operation of that name
// is called on every component of the object whose registered type has it (ComponentRegistry). Each
// event fires once per pass (once per loop of a looping state). When a call changes the layer's
// state, the rest of that layer's events in this step are dropped. A call may update the animator
// again (as a window does with a zero step after setting a trigger).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;
  float normalizedTime = 0.0f;  // whole loops done plus the part of the current one
  float length = 0.0f;
  bool loop = false;
  float speed = 1.0f;

  bool IsName(std::string_view name) const;
};

class Animator final : public Component {
 public:
  // A stable hash of a state or parameter name: the same on every run and platform.
  static int StringToHash(std::string_view name);

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Starts every layer in its default state with the parameters at their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  int layerCount() const { return static_cast<int>(layers_.size()); }
  bool HasState(int layer, int stateHash) const;

  // Enters the state at once from `normalizedTime`. Layer -1: the first layer that has the state.
  void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  // Clips are not blended here: the switch is immediate, as with Play.
  void CrossFade(int stateHash, float transitionDuration, int layer = -1, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The clip of the layer's current state; empty when none.
  const std::string& GetCurrentClipName(int layer) const;

  void SetFloat(int nameHash, float value);
  void SetInteger(int nameHash, int value);
  void SetBool(int nameHash, bool value);
  void SetTrigger(int nameHash);
  void ResetTrigger(int nameHash);
  float GetFloat(int nameHash) const;
  int GetInteger(int nameHash) const;
  bool GetBool(int nameHash) const;  // also reads a trigger
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

  // Advances every layer by `deltaTime` seconds (times the animator's and the state's speed), fires
  // the events passed and takes at most one transition per layer. The engine calls it each frame
  // with the scaled frame time while the animator is enabled.
  void Update(float deltaTime);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct LayerState {
    int state = -1;  // index into the controller layer's states
    float normalizedTime = 0.0f;
    float eventsDoneUpTo = 0.0f;  // normalized time up to which events have fired
    bool eventsFromStart = true;  // events at exactly eventsDoneUpTo are still due
    unsigned entry = 0;           // which state entry this is, so a callback's Play is noticed
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  void Rebind();
  void Enter(int layer, int state, float normalizedTime);
  void FireEvents(const AnimatorController& controller, int layer);
  void SendEvent(const std::string& functionName);
  void TakeTransition(const AnimatorController& controller, int layer);
  bool Holds(const AnimatorCondition& condition) const;
  ParameterValue* Parameter(int nameHash, AnimatorParameterType type);
  const ParameterValue* Parameter(int nameHash) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::vector<ParameterValue> parameters_;
  float speed_ = 1.0f;
  unsigned entries_ = 0;
};

}  // namespace engine
