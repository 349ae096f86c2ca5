/*
 * Shows and hides a warning sign by switching its game object on and off. The animated kind keeps
 * one tween for its whole life: Disable restarts it, its completion switches the object off, and
 * Activate stops it.
 */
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
  // Made once and kept paused: hiding mid-race only restarts it, which allocates nothing.
  hiding_ = engine::Tweens::To([] { return 0.0f; },
                               [this](float progress) { transform().SetLocalScale(shownScale_ * (1.0f - progress)); },
                               1.0f, kHidingTime)
                .SetAutoKill(false)
                .SetTarget(*this)
                .OnComplete([this] { HidingAnimationCompletionCallback(); });
  hiding_.Pause();
  ObstacleWarningObject::OnCreate();
}

void AnimatedObstacleWarningObject::Activate() {
  // A sign shown again while still shrinking would otherwise be switched off by the completion
  // callback.
  hiding_.Pause();
  transform().SetLocalScale(shownScale_);
  ObstacleWarningObject::Activate();
}

// The object stays on while it shrinks, so IsActive still returns true for kHidingTime after this
// call.
void AnimatedObstacleWarningObject::Disable() { hiding_.Restart(); }

void AnimatedObstacleWarningObject::HidingAnimationCompletionCallback() {
  gameObject().SetActive(false);
  transform().SetLocalScale(shownScale_);
}

}  // namespace game
