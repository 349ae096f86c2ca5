#pragma once
// The sign that warns of an obstacle ahead: hidden when created, shown by a warning trigger, hidden
// again when the obstacle activates. The animated one shrinks away (a tween) before it hides.
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

class ObstacleWarningObject : public engine::Component {
 public:
  static constexpr float kHidingTime = 0.3f;

  virtual void Activate();
  virtual void Disable();
  bool IsActive() const;

 protected:
  void OnCreate() override;
};

class AnimatedObstacleWarningObject final : public ObstacleWarningObject {
 public:
  void Activate() override;
  // Plays the hiding animation; HidingAnimationCompletionCallback hides the object at its end.
  void Disable() override;
  void HidingAnimationCompletionCallback();

 protected:
  void OnCreate() override;
  void OnDestroy() override { hiding_.Kill(); }

 private:
  engine::Vector3 shownScale_ = engine::Vector3::one;
  engine::Tween hiding_;
};

}  // namespace game
