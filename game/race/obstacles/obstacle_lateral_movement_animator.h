#pragma once
// Sways a rigid body across the road at a fixed track distance, on the Physics layer while enabled.
// The sway takes animationTime seconds each way; a time of 0 or less holds it at the start of the
// range (it would otherwise flip direction without end in one step). Without a rigid body it moves
// its own object.
#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/physics/rigidbody.h"
#include "framework/update/updatable.h"
#include "framework/values/float_range.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slice.h"

namespace game {

class ObstacleLateralMovementAnimator final : public engine::Component, public framework::ListedUpdatable {
 public:
  engine::Ref<LevelPrefabConfig> levelPrefabConfig;
  engine::Ref<engine::Rigidbody> rigidbodyComponent;
  float distanceFromStart = 0.0f;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float animationTime = 2.0f;
  framework::FloatRange normalizedLateralMoveRange{-0.5f, 0.5f};

  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("levelPrefabConfig", levelPrefabConfig);
    v("rigidbodyComponent", rigidbodyComponent);
    v("distanceFromStart", distanceFromStart);
    v("animationCurve", animationCurve);
    v("animationTime", animationTime);
    v("normalizedLateralMoveRange", normalizedLateralMoveRange);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RoadSliceNative slice_{};
  bool hasSlice_ = false;
  float timer_ = 0.0f;
  bool movingForward_ = true;
};

}  // namespace game
