/*
 * Swings a transform's local position between random offsets around the place it held at Start.
 * Start records that place, draws the first offset and joins the updater; UpdateObject then
 * interpolates from one offset to the next and draws another when a swing runs out. Stop undoes
 * all of this and also serves as the ending of a finished shake.
 */
#include "framework/animations/shake_animation.h"

#include "engine/core/random.h"
#include "engine/math/scalar.h"

namespace framework {

namespace {
// A shake only moves how things look, so it draws from the cosmetic stream and leaves the race's alone.
bool RandomSign() { return engine::Random::Cosmetic().Range(0, 101) > 50; }
}  // namespace

void ShakeAnimation::Start(engine::Transform* newTarget, engine::Vector3 newShakeAxis, const FloatRange& newOffsetRange,
                           float newOffsetAnimTime, float shakeTime, engine::AnimationCurve curve,
                           IUpdater& newUpdater) {
  target = newTarget;
  shakeAxis = newShakeAxis;
  offsetRange = newOffsetRange;
  offsetAnimTime = newOffsetAnimTime;
  shakePowerOverTimeCurve = std::move(curve);
  updater = &newUpdater;
  lastXOffsetPositive = RandomSign();
  lastYOffsetPositive = RandomSign();
  lastZOffsetPositive = RandomSign();
  initialPosition = target->localPosition();
  offsetAnimTimer = 0.0f;
  // ChooseNewOffset reads the timer's progress through ShakePower and builds on initialPosition,
  // so both must be set before it runs.
  shakeTimer.Start(shakeTime);
  ChooseNewOffset();
  membership.Join(newUpdater, nullptr);
}

void ShakeAnimation::UpdateObject(float deltaTime) {
  if (!target) {  // the target went with its object: nothing left to shake
    Stop();
    return;
  }
  // Completed is raised before Stop, because Stop clears its handlers.
  if (shakeTimer.Update(deltaTime)) {
    Completed.RaiseOnce();
    Stop();
    return;
  }
  offsetAnimTimer += deltaTime;
  target->SetLocalPosition(engine::Vector3::Lerp(offsetStartPosition, offsetTargetPosition, offsetAnimTimer / offsetAnimTime));
  if (offsetAnimTimer > offsetAnimTime) {
    // The overshoot is carried into the next swing: with a swing of 0.10 s and a timer at 0.12,
    // the next one starts at 0.02.
    offsetAnimTimer -= offsetAnimTime;
    ChooseNewOffset();
  }
}

float ShakeAnimation::NextOffset(bool& lastOffsetPositive) {
  const float r = engine::Random::Cosmetic().Range(offsetRange.min, offsetRange.max);
  // Signs alternate per axis: after a positive offset, a draw of 1.5 gives -1.5 and the next draw
  // is positive.
  const float offset = lastOffsetPositive ? -r : r;
  lastOffsetPositive = !lastOffsetPositive;
  return offset;
}

void ShakeAnimation::ChooseNewOffset() {
  // The new swing begins where the target is now, so it does not jump.
  offsetStartPosition = target->localPosition();
  offsetTargetPosition = initialPosition;
  const float power = ShakePower();
  // An axis component of zero or less leaves that coordinate at its initial value and draws no
  // random number.
  if (shakeAxis.x > 0.0f) offsetTargetPosition.x += NextOffset(lastXOffsetPositive) * shakeAxis.x * power;
  if (shakeAxis.y > 0.0f) offsetTargetPosition.y += NextOffset(lastYOffsetPositive) * shakeAxis.y * power;
  if (shakeAxis.z > 0.0f) offsetTargetPosition.z += NextOffset(lastZOffsetPositive) * shakeAxis.z * power;
}

// A repeated call finds updater and target already null and only stops the timer and clears the
// handlers again.
void ShakeAnimation::Stop() {
  shakeTimer.Stop();
  if (updater != nullptr) {
    membership.Leave(*updater);
    updater = nullptr;
  }
  if (target) {
    target->SetLocalPosition(initialPosition);
    target = nullptr;
  }
  Completed.Clear();
}

}  // namespace framework
