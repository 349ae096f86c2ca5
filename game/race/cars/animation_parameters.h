#pragma once
// Animation parameter identifiers of the car models, hashed once on first use.
#include "engine/anim/animator.h"

namespace game {

struct AnimationParameters {
  static int Speed() {
    static const int hash = engine::Animator::StringToHash("Speed");
    return hash;
  }
};

}  // namespace game
