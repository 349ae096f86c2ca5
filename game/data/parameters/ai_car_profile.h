#pragma once
// An opponent driving profile (a data asset, for example "Parameters/AICarProfiles/Balanced"):
// how much an opponent may exceed its top speed over the race, and the movement tuning it drives
// with (a CarMovementParameters resource path).
#include <string>

#include "engine/curve/animation_curve.h"
#include "framework/values/float_range.h"

namespace game {

struct AICarProfile {
  framework::FloatRange maxSpeedBoostPercentRangeAtTheStart;
  framework::FloatRange maxSpeedBoostPercentRangeAtTheEnd;
  engine::AnimationCurve maxSpeedBoostChangeOverCourseOfTheTrack;  // over race progress 0..1
  std::string movementParameters;

  template <class V>
  void visit(V& v) {
    v("maxSpeedBoostPercentRangeAtTheStart", maxSpeedBoostPercentRangeAtTheStart);
    v("maxSpeedBoostPercentRangeAtTheEnd", maxSpeedBoostPercentRangeAtTheEnd);
    v("maxSpeedBoostChangeOverCourseOfTheTrack", maxSpeedBoostChangeOverCourseOfTheTrack);
    v("movementParameters", movementParameters);
  }
};

}  // namespace game
