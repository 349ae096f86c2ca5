#pragma once
// Shrinks an obstacle's parts away (debris that melts into the road), after an optional delay on
// the Animations layer. Each part takes its own time from the range and is hidden at the end.
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/curve/animation_curve.h"
#include "framework/values/float_range.h"
#include "framework/update/updatable.h"

namespace game {

struct ObstaclePartsDownScaleAnimationParameters {
  float animationStartDelay = 0.0f;
  framework::FloatRange downScaleAnimationTimeRange{0.5f, 1.0f};
  engine::AnimationCurve downScaleAnimationCurve = engine::AnimationCurve::LinearZeroToOne();

  template <class V>
  void visit(V& v) {
    v("animationStartDelay", animationStartDelay);
    v("downScaleAnimationTimeRange", downScaleAnimationTimeRange);
    v("downScaleAnimationCurve", downScaleAnimationCurve);
  }
};

class ObstaclePartsDownScaleAnimationStarter final : public engine::Component, public framework::ListedUpdatable {
 public:
  static constexpr float kEndScale = 0.001f;

  // The resource path of the parameters asset.
  std::string animationParameters;
  std::vector<engine::Ref<engine::Transform>> obstacleParts;

  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("animationParameters", animationParameters);
    v("obstacleParts", obstacleParts);
  }

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartAnimation();

  const ObstaclePartsDownScaleAnimationParameters* parameters_ = nullptr;
  float delayTimer_ = 0.0f;
  std::vector<engine::Tween> tweens_;
};

}  // namespace game
