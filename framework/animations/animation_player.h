#pragma once
// Plays one named state on an animator when the component starts.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace framework {

class AnimationPlayer : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string stateName;

  template <class V>
  void visit(V& v) {
    v("animator", animator);
    v("stateName", stateName);
  }

 protected:
  void Start() override { animator->Play(stateName); }
};

}  // namespace framework
