/*
 * Plays a shared, read-only state machine on one object. Rebind sets up layers, parameter values
 * and curve bindings, Enter puts a layer into a state, and Update takes each layer through a fixed
 * order: advance time, write the pose, fire passed events, try one transition. Behaviours and
 * event calls may swap the controller, change state or destroy the animator, so the code keeps its
 * own shared_ptr and compares controller and entry number after them before it goes on.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/resources/resource_store.h"

namespace engine {
namespace {

const std::string kNoClip;

}  // namespace

int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a.
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, so the hash is
    // the same on each platform.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

// Null is allowed: Rebind then leaves no layers, and Update and Play return at once.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

// Drops all playing state and rebuilds it. Bindings, parameter values and layers must be in place
// before the first Enter, because its OnStateEnter calls may read them. entries_ keeps counting,
// so an entry number from before a rebind does not come up again after it.
void Animator::Rebind() {
  layers_.clear();
  parameters_.clear();
  bindings_.clear();
  stateBindings_.clear();
  if (!controller_) return;
  BindClips();
  for (const AnimatorParameter& p : controller_->parameters) parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.resize(controller_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i)
    if (!controller_->layers[i].states.empty()) Enter(static_cast<int>(i), 0, 0.0f);
}

// Resolves paths and properties once, so ApplyPose needs no lookups. Bindings point at curves
// inside the controller and hold only while controller_ keeps it alive. Every state gets a range,
// empty if it has no clip, so state indices also index stateBindings_.
void Animator::BindClips() {
  stateBindings_.resize(controller_->layers.size());
  for (size_t l = 0; l < controller_->layers.size(); ++l) {
    for (const AnimatorState& state : controller_->layers[l].states) {
      BindingRange range{bindings_.size(), bindings_.size()};
      if (const AnimationClip* clip = controller_->FindClip(state.clipName)) {
        for (const ClipCurve& curve : clip->curves) {
          const ClipProperties::Setter setter = ClipProperties::Find(curve.property);
          Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
          if (setter == nullptr || target == nullptr) {
            Log::Warning(Format("Animator on '{0}': clip '{1}' drives {2} '{3}'; skipped.", gameObject().name(), clip->name,
                                setter == nullptr ? "the unknown property" : "a missing object", setter == nullptr ? curve.property : curve.path));
            continue;
          }
          bindings_.push_back({Ref<GameObject>(target->gameObject()), setter, &curve.curve});
        }
      }
      range.end = bindings_.size();
      stateBindings_[l].push_back(range);
    }
  }
}

void Animator::ApplyPose(int layer) {
  const LayerState& s = layers_[static_cast<size_t>(layer)];
  const BindingRange range = stateBindings_[static_cast<size_t>(layer)][static_cast<size_t>(s.state)];
  if (range.begin == range.end) return;
  const AnimatorState& data = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
  // normalizedTime counts whole loops: 2.25 in a looping state of 2 seconds gives phase 0.25 and
  // curve time 0.5. Without looping, the phase stays at 1 from the end on.
  const float phase = data.loop ? s.normalizedTime - std::floor(s.normalizedTime) : std::clamp(s.normalizedTime, 0.0f, 1.0f);
  const float seconds = phase * data.length;
  for (size_t i = range.begin; i < range.end; ++i) {
    const Binding& binding = bindings_[i];
    if (GameObject* object = binding.object.get()) binding.setter(*object, binding.curve->Evaluate(seconds));
  }
}

bool Animator::HasState(int layer, int stateHash) const {
  return controller_ && layer >= 0 && layer < layerCount() &&
         controller_->layers[static_cast<size_t>(layer)].IndexOf(stateHash) >= 0;
}

void Animator::Enter(int layer, int state, float normalizedTime) {
  LayerState& s = layers_[static_cast<size_t>(layer)];
  s.state = state;
  s.normalizedTime = normalizedTime;
  // Starting at 0.5 counts earlier events as done: one at 0.2 is skipped in this pass, one at
  // exactly 0.5 still fires.
  s.eventsDoneUpTo = normalizedTime;
  s.eventsFromStart = true;
  // A fresh number even when the same state is entered again, so a restart also shows up as a
  // change.
  s.entry = ++entries_;
  const unsigned entry = s.entry;
  auto controller = controller_;  // a behaviour may swap the controller
  const AnimatorState& data = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
  for (const auto& behaviour : data.behaviours) {
    Engine::Guard(*this, "OnStateEnter", [&] { behaviour->OnStateEnter(*this, info, layer); });
    // The remaining behaviours belong to a state that is no longer current. The controller is
    // compared first, because a new one may have fewer layers to index.
    if (controller_ != controller || layers_[static_cast<size_t>(layer)].entry != entry) return;
  }
}

// Entering the state already playing restarts it. With layer -1 the search ends at the first
// match, so a state of the same name on a later layer is left alone.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (!controller_) return;
  for (int i = 0; i < layerCount(); ++i) {
    if (layer != -1 && i != layer) continue;
    const int state = controller_->layers[static_cast<size_t>(i)].IndexOf(stateHash);
    if (state < 0) continue;
    Enter(i, state, normalizedTime);
    return;
  }
  Log::Warning(Format("Animator on '{0}': state {1} could not be found on layer {2}.", gameObject().name(), stateHash, layer));
}

void Animator::CrossFade(int stateHash, float /*transitionDuration*/, int layer, float normalizedTime) {
  Play(stateHash, layer, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].state < 0) return {};
  const LayerState& s = layers_[static_cast<size_t>(layer)];
  const AnimatorState& data = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
  return {data.nameHash, s.normalizedTime, data.length, data.loop, data.speed};
}

const std::string& Animator::GetCurrentClipName(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].state < 0) return kNoClip;
  return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)].clipName;
}

// The setters come through here: a wrong type counts as missing, so SetFloat on an Int parameter
// warns and stores nothing.
Animator::ParameterValue* Animator::Parameter(int nameHash, AnimatorParameterType type) {
  const int index = controller_ ? controller_->ParameterIndex(nameHash) : -1;
  if (index < 0 || controller_->parameters[static_cast<size_t>(index)].type != type) {
    Log::Warning(Format("Animator on '{0}': parameter {1} does not exist with that type.", gameObject().name(), nameHash));
    return nullptr;
  }
  return &parameters_[static_cast<size_t>(index)];
}

// The getters neither warn nor check the type: GetFloat on an Int parameter returns its separate
// float slot, not the integer that was set.
const Animator::ParameterValue* Animator::Parameter(int nameHash) const {
  const int index = controller_ ? controller_->ParameterIndex(nameHash) : -1;
  return index < 0 ? nullptr : &parameters_[static_cast<size_t>(index)];
}

void Animator::SetFloat(int nameHash, float value) {
  if (ParameterValue* p = Parameter(nameHash, AnimatorParameterType::Float)) p->f = value;
}
void Animator::SetInteger(int nameHash, int value) {
  if (ParameterValue* p = Parameter(nameHash, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetBool(int nameHash, bool value) {
  if (ParameterValue* p = Parameter(nameHash, AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetTrigger(int nameHash) {
  if (ParameterValue* p = Parameter(nameHash, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int nameHash) {
  if (ParameterValue* p = Parameter(nameHash, AnimatorParameterType::Trigger)) p->b = false;
}
float Animator::GetFloat(int nameHash) const {
  const ParameterValue* p = Parameter(nameHash);
  return p ? p->f : 0.0f;
}
int Animator::GetInteger(int nameHash) const {
  const ParameterValue* p = Parameter(nameHash);
  return p ? p->i : 0;
}
bool Animator::GetBool(int nameHash) const {
  const ParameterValue* p = Parameter(nameHash);
  return p ? p->b : false;
}

void Animator::Update(float deltaTime) {
  if (!controller_) return;
  const std::shared_ptr<const AnimatorController> controller = controller_;  // alive while callbacks run
  for (int layer = 0; layer < layerCount(); ++layer) {
    if (controller_ != controller || destroyed()) return;
    LayerState& s = layers_[static_cast<size_t>(layer)];
    if (s.state < 0) continue;
    const AnimatorState& data = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
    // With deltaTime 0.5, animator speed 1, state speed 2 and length 4, step is 1 second and
    // normalizedTime grows by 0.25. A zero or negative step leaves the time as it is.
    const float step = deltaTime * speed_ * data.speed;
    // A state of no length is over at its first step forward.
    if (step > 0.0f) s.normalizedTime += data.length > 0.0f ? step / data.length : 1.0f;
    const unsigned entry = s.entry;
    ApplyPose(layer);
    if (controller_ != controller || destroyed()) return;
    if (step > 0.0f) FireEvents(*controller, layer);
    if (controller_ != controller || destroyed() || layers_[static_cast<size_t>(layer)].entry != entry) continue;
    // Runs on a zero step too, so SetTrigger followed by Update(0) can switch state, and the
    // ApplyPose below shows the new state at once.
    TakeTransition(*controller, layer);
    if (controller_ != controller || destroyed()) return;
    if (layers_[static_cast<size_t>(layer)].entry != entry) ApplyPose(layer);
  }
}

// Fires the events after `from`, up to and including `to`; right after an entry, one at `from`
// itself counts as well.
void Animator::FireEvents(const AnimatorController& controller, int layer) {
  LayerState& s = layers_[static_cast<size_t>(layer)];
  const AnimatorState& data = controller.layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
  const float from = s.eventsDoneUpTo;
  const float to = s.normalizedTime;
  const bool fromInclusive = s.eventsFromStart;
  // Marked done before any call, so an Update made from inside a call does not fire them again.
  s.eventsDoneUpTo = to;
  s.eventsFromStart = false;
  if (data.events.empty() || to < from) return;
  const unsigned entry = s.entry;
  // A looping state fires its events in every loop it passed.
  const float firstLoop = data.loop ? std::floor(from) : 0.0f;
  // For a looping state going from 0.9 to 2.1, firstLoop is 0 and loops is 2: an event at 0.5 is
  // tried at 0.5, 1.5 and 2.5 and fires only at 1.5.
  const int loops = data.loop ? static_cast<int>(std::floor(to) - firstLoop) : 0;
  for (int loop = 0; loop <= loops; ++loop) {
    for (const AnimationEvent& event : data.events) {
      const float at = firstLoop + static_cast<float>(loop) + event.normalizedTime;
      // Relies on the events being in time order, as AddEvent keeps them.
      if (at > to) break;
      if (at < from || (at == from && !fromInclusive)) continue;
      SendEvent(event.functionName);
      if (destroyed() || controller_.get() != &controller || layers_[static_cast<size_t>(layer)].entry != entry) return;
    }
  }
}

void Animator::SendEvent(const std::string& functionName) {
  int receivers = 0;
  const auto& components = gameObject().components();
  for (size_t i = 0; i < components.size(); ++i) {  // by index: a call may add components
    Component& component = *components[i];
    if (component.destroyed()) continue;
    const ComponentType* type = ComponentRegistry::Of(component);
    // A component whose type is unregistered or lacks the operation is passed over; a warning
    // comes only when no component takes the event.
    const ComponentType::Call* call = type != nullptr ? type->FindOperation(functionName) : nullptr;
    if (call == nullptr) continue;
    ++receivers;
    Engine::Guard(component, functionName.c_str(), [&] { (*call)(component); });
  }
  if (receivers == 0)
    Log::Warning(Format("AnimationEvent '{0}' on '{1}' has no receiver.", functionName, gameObject().name()));
}

// An unknown parameter fails every mode, IfNot included; TakeTransition relies on this when it
// indexes parameters without a check.
bool Animator::Holds(const AnimatorCondition& condition) const {
  const int index = controller_->ParameterIndex(condition.parameterHash);
  if (index < 0) return false;
  const ParameterValue& value = parameters_[static_cast<size_t>(index)];
  const AnimatorParameterType type = controller_->parameters[static_cast<size_t>(index)].type;
  const float number = type == AnimatorParameterType::Int ? static_cast<float>(value.i) : value.f;
  switch (condition.mode) {
    case AnimatorConditionMode::If: return value.b;
    case AnimatorConditionMode::IfNot: return !value.b;
    case AnimatorConditionMode::Greater: return number > condition.threshold;
    case AnimatorConditionMode::Less: return number < condition.threshold;
    case AnimatorConditionMode::Equals: return number == condition.threshold;
    case AnimatorConditionMode::NotEqual: return number != condition.threshold;
  }
  return false;
}

void Animator::TakeTransition(const AnimatorController& controller, int layer) {
  const LayerState& s = layers_[static_cast<size_t>(layer)];
  const AnimatorLayer& layerData = controller.layers[static_cast<size_t>(layer)];
  const AnimatorState& data = layerData.states[static_cast<size_t>(s.state)];
  for (const AnimatorTransition& transition : data.transitions) {
    if (transition.conditions.empty() && !transition.hasExitTime) continue;
    // Time is not wrapped here: in a looping state an exit time of 0.75 is met from 0.75 onward,
    // 1.1 included, and one of 2 waits for two full loops.
    if (transition.hasExitTime && s.normalizedTime < transition.exitTime) continue;
    bool holds = true;
    for (const AnimatorCondition& condition : transition.conditions) holds = holds && Holds(condition);
    if (!holds) continue;
    const int destination = layerData.IndexOf(transition.destinationStateHash);
    // Tested before triggers are cleared, so a transition to an unknown state uses up none.
    if (destination < 0) continue;
    // Cleared before Enter, so a trigger set again from OnStateEnter survives. The layers share
    // these values, so a later layer no longer sees a trigger used here.
    for (const AnimatorCondition& condition : transition.conditions) {
      const int index = controller.ParameterIndex(condition.parameterHash);
      if (controller.parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger)
        parameters_[static_cast<size_t>(index)].b = false;
    }
    Enter(layer, destination, 0.0f);
    return;
  }
}

// Enabling again returns to the default states and parameter values. A controller set beforehand
// wins over the path, and a failed load is tried again at the next enable, since controller_ stays
// null.
void Animator::OnEnable() {
  if (!controller_ && !controllerPath_.empty()) {
    if (ResourceStore::Exists()) controller_ = ResourceStore::Current().Load<AnimatorController>(controllerPath_);
    if (!controller_)
      Log::Error(Format("Animator on '{0}': no animator controller at \"{1}\".", gameObject().name(), controllerPath_));
  }
  Rebind();
}

void Animator::Update() { Update(Time::deltaTime()); }

}  // namespace engine
