#pragma once
// Small presentation scripts: a constant spin, the fog that thickens while the camera is under
// water, and the relay that fires a trigger on other animators from an animation event.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

namespace game {

class SimpleRotation final : public engine::Component {
 public:
  engine::Vector3 axis = engine::Vector3::up;
  float speed = 90.0f;  // degrees per second

  template <class V>
  void visit(V& v) {
    v("axis", axis);
    v("speed", speed);
  }

 protected:
  void LateUpdate() override;
};

class Underwater_effect final : public engine::Component {
 public:
  int underwaterLevel = 0;
  engine::Color UnderwaterFogColor{0.1f, 0.3f, 0.45f, 1.0f};
  float FogEnd = 20.0f;

  template <class V>
  void visit(V& v) {
    v("underwaterLevel", underwaterLevel);
    v("UnderwaterFogColor", UnderwaterFogColor);
    v("FogEnd", FogEnd);
  }
  // One physics step with the camera at height y.
  void ApplyForCameraHeight(float y);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  bool defaultFogEnabledFlag = false;
  engine::Color defaultFogColor;
  float FogEnd_Orig = 0.0f;
  engine::Ref<engine::Camera> cam;
};

class SetAnim_trigger_by_trigger_other_anim final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Animator>> TargetAnimator;
  std::string TriggerName;

  void Action();

  template <class V>
  void visit(V& v) {
    v("TargetAnimator", TargetAnimator);
    v("TriggerName", TriggerName);
  }
};

}  // namespace game
