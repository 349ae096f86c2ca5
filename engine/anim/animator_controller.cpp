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

AnimatorTransition& AnimatorState::AddTransition(std::string_view destinationState) {
  AnimatorTransition& transition = transitions.emplace_back();
  transition.destinationStateHash = Animator::StringToHash(destinationState);
  return transition;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName) {
  const auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                                   [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
  events.insert(at, {normalizedTime, std::move(functionName)});
  return *this;
}

AnimatorState& AnimatorLayer::AddState(std::string stateName, float length, bool loop) {
  AnimatorState& state = states.emplace_back();
  state.nameHash = Animator::StringToHash(stateName);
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

int AnimatorController::ParameterIndex(int nameHash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
