#pragma once
// An animation state machine as data, shared by every Animator that plays it.
//
// Each layer has states (a clip name, a length in seconds, looping or not) and starts in its first
// state. A state leaves through the first of its transitions whose conditions all hold and, when the
// transition has an exit time, once the state's normalized time has reached it; a transition without
// conditions needs an exit time. Trigger conditions consume their trigger when the transition is
// taken. Events call operations by name on the animator's object (see Animator).
//
// Build a controller completely before an Animator plays it: the builders return references into
// vectors that a later Add may move.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
struct AnimatorStateInfo;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameterHash = 0;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int destinationStateHash = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state

  AnimatorTransition& When(AnimatorConditionMode mode, std::string_view parameter, float threshold = 0.0f);
  AnimatorTransition& AfterExitTime(float normalizedTime);
};

// A call of the operation `functionName` when the state passes `normalizedTime` (of each loop).
struct AnimationEvent {
  float normalizedTime = 0.0f;
  std::string functionName;
};

// Code attached to a state; runs when an Animator enters the state.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) = 0;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::string clipName;
  float length = 1.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationEvent> events;  // kept in time order
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

  AnimatorTransition& AddTransition(std::string_view destinationState);
  AnimatorState& AddEvent(float normalizedTime, std::string functionName);
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;  // the first is the default state

  // The clip name defaults to the state name.
  AnimatorState& AddState(std::string name, float length, bool loop = false);
  // -1 when the layer has no such state.
  int IndexOf(int stateHash) const;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimatorParameter> parameters;

  AnimatorLayer& AddLayer(std::string name);
  AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type);
  // -1 when there is no such parameter.
  int ParameterIndex(int nameHash) const;
};

}  // namespace engine
