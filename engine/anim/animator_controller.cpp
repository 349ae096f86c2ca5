/*
 * Builds and searches the state machine data that Animator plays. States, parameters and
 * transition targets are matched by their Animator::StringToHash value, clips by their text.
 * Lookups walk the vectors from the front, so among duplicates the first one wins.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string_view parameter, float threshold) {
  conditions.push_back({mode, Animator::StringToHash(parameter), threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

// Only the hash is stored, so the destination may be added to the layer later; TakeTransition
// looks it up when the conditions hold.
AnimatorTransition& AnimatorState::AddTransition(std::string_view destinationState) {
  AnimatorTransition& transition = transitions.emplace_back();
  transition.destinationStateHash = Animator::StringToHash(destinationState);
  return transition;
}

// Keeps events sorted, which lets Animator::FireEvents stop at the first one not yet due.
// upper_bound puts an event after those of equal time, so they fire in the order added.
AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName) {
  const auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                                   [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
  events.insert(at, {normalizedTime, std::move(functionName)});
  return *this;
}

AnimatorState& AnimatorLayer::AddState(std::string stateName, float length, bool loop) {
  AnimatorState& state = states.emplace_back();
  state.nameHash = Animator::StringToHash(stateName);
  // Copied before the next line moves stateName away.
  state.clipName = stateName;
  state.name = std::move(stateName);
  state.length = length;
  state.loop = loop;
  return state;
}

int AnimatorLayer::IndexOf(int stateHash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == stateHash) return static_cast<int>(i);
  return -1;
}

AnimatorLayer& AnimatorController::AddLayer(std::string layerName) {
  AnimatorLayer& layer = layers.emplace_back();
  layer.name = std::move(layerName);
  return layer;
}

AnimatorParameter& AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type) {
  AnimatorParameter& parameter = parameters.emplace_back();
  parameter.nameHash = Animator::StringToHash(parameterName);
  parameter.name = std::move(parameterName);
  parameter.type = type;
  return parameter;
}

AnimationClip& AnimatorController::AddClip(std::string clipName) {
  AnimationClip& clip = clips.emplace_back();
  clip.name = std::move(clipName);
  return clip;
}

const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
  for (const AnimationClip& clip : clips)
    if (clip.name == clipName) return &clip;
  return nullptr;
}

ClipCurve& AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
  return curves.emplace_back(ClipCurve{std::move(path), std::move(property), std::move(curve)});
}

// Zero when no curve has keys; curves ending at 0.5 and 2 seconds give 2.
float AnimationClip::Length() const {
  float length = 0.0f;
  for (const ClipCurve& c : curves)
    if (!c.curve.keys().empty()) length = std::max(length, c.curve.keys().back().time);
  return length;
}

// The index also fits Animator's own value list, which Rebind fills in this same order.
int AnimatorController::ParameterIndex(int nameHash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
