#pragma once
// Plays an AnimatorController on its object: the current state of each layer, the parameters, the
// clips' curves and the animation events, as plain, deterministic state.
//
// Clips: each Update writes the current state's curves at its time (a looping state wraps, others
// hold their last frame), also with a zero step, so Play then Update(0) shows a clip's first
// frame at once. Curves are bound to their objects and properties when the controller is set or
// the animator enabled; an unknown property or path is logged then and skipped.
//
// Events: when a state's normalized time passes an event's time during an Update that moves time
// forward, the operation of that name is called on every component of the object whose registered
// type has it (ComponentRegistry). A zero step fires no event, so the events of a state, even one
// at time 0 or of a state of no length, never run inside the call that entered it: they come with
// the engine's next tick. Each event fires once per pass (once per loop of a looping state). When a
// call changes the layer's state, the rest of that layer's events in this step are dropped. A call
// may update the animator again (as a window does with a zero step after setting a trigger).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_properties.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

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
  // Template field "controller": the resource path of a controller in its JSON form, loaded when
  // the animator is first enabled without a controller.
  template <class V>
  void visit(V& v) {
    v("controller", controllerPath_);
  }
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

  // One curve bound to the value it drives.
  struct Binding {
    Ref<GameObject> object;
    ClipProperties::Setter setter = nullptr;
    const AnimationCurve* curve = nullptr;
  };
  struct BindingRange {
    size_t begin = 0;
    size_t end = 0;
  };

  void Rebind();
  void BindClips();
  void ApplyPose(int layer);
  void Enter(int layer, int state, float normalizedTime);
  void FireEvents(const AnimatorController& controller, int layer);
  void SendEvent(const std::string& functionName);
  void TakeTransition(const AnimatorController& controller, int layer);
  bool Holds(const AnimatorCondition& condition) const;
  ParameterValue* Parameter(int nameHash, AnimatorParameterType type);
  const ParameterValue* Parameter(int nameHash) const;

  std::string controllerPath_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Binding> bindings_;
  std::vector<std::vector<BindingRange>> stateBindings_;  // per layer, per state
  std::vector<LayerState> layers_;
  std::vector<ParameterValue> parameters_;
  float speed_ = 1.0f;
  unsigned entries_ = 0;
};

}  // namespace engine
