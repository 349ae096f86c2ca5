#pragma once
// The race camera's blur switches. Until the blur image effects exist, the motion blur is a plain
// flag the race start sets from the camera tuning.
#include "framework/pools/component_with_static_reference.h"
#include "framework/values/float_range.h"

namespace game {

class CameraBlur final : public framework::ComponentWithStaticReference<CameraBlur> {
 public:
  bool Enabled() const { return motionBlurEnabled; }
  void SetEnabled(bool enabled) { motionBlurEnabled = enabled; }

  template <class V>
  void visit(V& v) {
    v("playerCarSpeedRangeForRadialBlur", playerCarSpeedRangeForRadialBlur);
  }

  framework::FloatRange playerCarSpeedRangeForRadialBlur;

 private:
  bool motionBlurEnabled = false;
};

}  // namespace game
