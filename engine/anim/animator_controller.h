#pragma once
// An animation state machine as data, shared by every Animator that plays it.
//
// Each layer has states (a clip name, a length in seconds, looping or not) and starts in its first
// state. A state leaves through the first of its transitions whose conditions all hold and, when the
// transition has an exit time, once the state's normalized time has reached it; a transition without
// conditions needs an exit time. Trigger conditions consume their trigger when the transition is
// taken. Events call operations by name on the animator's object (see Animator). A state may
// play a clip: curves over the clip's seconds, each driving one value (ClipProperties) of the
// animator's object or of one below it. The JSON form is in animator_controller_json.h.
//
// Build a controller completely before an Animator plays it: the builders return references into
// vectors that a later Add may move.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/curve/animation_curve.h"

namespace engine {

class Animator;
class ResourceStore;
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

// One curve of a clip: `path` names the driven object below the animator's ("" for its own,
// "Panel/Icon" deeper), `property` a ClipProperties name.
struct ClipCurve {
  std::string path;
  std::string property;
  AnimationCurve curve;  // over the clip's seconds
};

struct AnimationClip {
  std::string name;
  std::vector<ClipCurve> curves;

  ClipCurve& AddCurve(std::string path, std::string property, AnimationCurve curve);
  // The time of the last key of any curve.
  float Length() const;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  std::string clipName;  // a clip of the controller's, or one without curves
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
  std::vector<AnimationClip> clips;

  AnimatorLayer& AddLayer(std::string name);
  AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type);
  AnimationClip& AddClip(std::string name);
  // -1 when there is no such parameter.
  int ParameterIndex(int nameHash) const;
  // Null when the controller has no clip of that name.
  const AnimationClip* FindClip(std::string_view clipName) const;

  // ResourceStore::Load<AnimatorController>(path): "<path>.json" in the JSON form; null (logged)
  // when it is missing or malformed.
  static std::shared_ptr<const AnimatorController> LoadResource(ResourceStore& store, const std::string& path);
};

}  // namespace engine
