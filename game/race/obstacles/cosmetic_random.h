#pragma once
// The random stream of what only shows (debris shrink times): drawing from it never changes a race,
// which depends on its seed and level alone.
#include <random>

#include "framework/values/float_range.h"

namespace game {

class CosmeticRandom {
 public:
  static float Range(const framework::FloatRange& range) {
    std::uniform_real_distribution<float> draw(range.min < range.max ? range.min : range.max,
                                               range.min < range.max ? range.max : range.min);
    return draw(Generator());
  }

 private:
  static std::minstd_rand& Generator() {
    static std::minstd_rand generator(20261228u);
    return generator;
  }
};

}  // namespace game
