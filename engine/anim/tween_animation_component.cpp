/*
 * Wraps one tween built from the component's fields and ties it to the component's life. The tween
 * is created at the first Play or Restart and then kept, even when complete, so later calls
 * control the same one.
 */
#include "engine/anim/tween_animation_component.h"

#include "engine/anim/tweens.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace engine {

// The punches share the case of the plain local value, since they swing around it.
void TweenAnimationComponent::ApplyFrom() {
  Transform& t = transform();
  switch (targetKind) {
    case TweenTargetKind::LocalPosition:
    case TweenTargetKind::PunchPosition: t.SetLocalPosition(from); break;
    case TweenTargetKind::Position: t.SetPosition(from); break;
    case TweenTargetKind::LocalRotation: t.SetLocalRotation(Quaternion::Euler(from)); break;
    case TweenTargetKind::LocalScale:
    case TweenTargetKind::PunchScale: t.SetLocalScale(from); break;
  }
}

void TweenAnimationComponent::Create() {
  // Applied before the tween exists, so the object already stands at `from` while a delay runs.
  if (useFrom) ApplyFrom();
  Transform& t = transform();
  switch (targetKind) {
    case TweenTargetKind::LocalPosition: tween_ = Tweens::LocalMove(t, to, duration); break;
    case TweenTargetKind::Position: tween_ = Tweens::Move(t, to, duration); break;
    case TweenTargetKind::LocalRotation: tween_ = Tweens::LocalRotate(t, to, duration); break;
    case TweenTargetKind::LocalScale: tween_ = Tweens::Scale(t, to, duration); break;
    case TweenTargetKind::PunchPosition: tween_ = Tweens::PunchPosition(t, to, duration, vibrato, elasticity); break;
    case TweenTargetKind::PunchScale: tween_ = Tweens::PunchScale(t, to, duration, vibrato, elasticity); break;
  }
  // Without auto-kill off, a finished tween would die and Play would build and run a new one.
  tween_.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUnscaledTime(unscaledTime).SetAutoKill(false);
}

void TweenAnimationComponent::Play() {
  if (tween_.IsActive())
    tween_.Play();
  else
    Create();
}

void TweenAnimationComponent::Pause() { tween_.Pause(); }

void TweenAnimationComponent::Restart() {
  if (!tween_.IsActive()) {
    Create();
    return;
  }
  if (useFrom) ApplyFrom();
  tween_.Restart();
}

void TweenAnimationComponent::OnEnable() {
  if (playOnEnable) Restart();
}

void TweenAnimationComponent::OnDisable() { Pause(); }

// A kept tween doesn't end by itself, so it has to be killed here.
void TweenAnimationComponent::OnDestroy() { tween_.Kill(); }

}  // namespace engine
