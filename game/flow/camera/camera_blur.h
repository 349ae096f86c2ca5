#pragma once
// The race camera's blur switches: the race start turns the motion blur on or off from the camera
// tuning (and the device tier). The radial blur keeps its authored power.
#include "engine/core/object.h"
#include "framework/pools/component_with_static_reference.h"
#include "framework/values/float_range.h"
#include "game/flow/render/camera_motion_blur.h"
#include "game/flow/render/radial_blur_2.h"

namespace game {

class CameraBlur final : public framework::ComponentWithStaticReference<CameraBlur> {
 public:
  // The motion-blur effect's enabled flag (a plain flag on a camera without the effect).
  bool Enabled() const { return motionBlur ? motionBlur->enabled() : motionBlurEnabled; }
  void SetEnabled(bool enabled) {
    motionBlurEnabled = enabled;
    if (motionBlur) motionBlur->SetEnabled(enabled);
  }

  template <class V>
  void visit(V& v) {
    v("motionBlur", motionBlur);
    v("radialBlur", radialBlur);
    v("playerCarSpeedRangeForRadialBlur", playerCarSpeedRangeForRadialBlur);
  }

  engine::Ref<CameraMotionBlur> motionBlur;
  engine::Ref<RadialBlur_2> radialBlur;
  framework::FloatRange playerCarSpeedRangeForRadialBlur;

 private:
  bool motionBlurEnabled = false;
};

}  // namespace game
