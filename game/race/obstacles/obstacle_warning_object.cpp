#include "game/race/obstacles/obstacle_warning_object.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"

namespace game {

void ObstacleWarningObject::OnCreate() { gameObject().SetActive(false); }

void ObstacleWarningObject::Activate() { gameObject().SetActive(true); }

void ObstacleWarningObject::Disable() { gameObject().SetActive(false); }

bool ObstacleWarningObject::IsActive() const { return gameObject().activeSelf(); }

void AnimatedObstacleWarningObject::OnCreate() {
  shownScale_ = transform().localScale();
  ObstacleWarningObject::OnCreate();
}

void AnimatedObstacleWarningObject::Activate() {
  hiding_.Kill();
  transform().SetLocalScale(shownScale_);
  ObstacleWarningObject::Activate();
}

void AnimatedObstacleWarningObject::Disable() {
  hiding_.Kill();
  hiding_ = engine::Tweens::Scale(transform(), engine::Vector3::zero, kHidingTime)
                .OnComplete([this] { HidingAnimationCompletionCallback(); });
}

void AnimatedObstacleWarningObject::HidingAnimationCompletionCallback() {
  gameObject().SetActive(false);
  transform().SetLocalScale(shownScale_);
}

}  // namespace game
