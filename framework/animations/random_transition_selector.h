#pragma once
// On entering its state, picks a transition index at random that is not one of the last three
// picked (by any selector) and sets it on the controller's integer parameter.
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace framework {

class RandomTransitionSelector : public engine::StateMachineBehaviour {
 public:
  std::string parameter;  // empty: "TransitionIndex"
  int minIndex = 0;
  int maxIndex = 0;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  static int TransitionIndexParameterHash();

 private:
  int PickIndex() const;
  int ParameterHash();

  int parameterHash = 0;
  bool parameterHashed = false;
};

}  // namespace framework
