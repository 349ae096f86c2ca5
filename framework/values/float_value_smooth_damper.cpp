/*
 * Steps a float toward its target with a velocity that carries over between updates, then calls a
 * hook for subclasses.
 */
#include "framework/values/float_value_smooth_damper.h"

#include "engine/math/scalar.h"

namespace framework {

FloatValueSmoothDamper::FloatValueSmoothDamper(float initialValue, float smoothDampTime, float maxSpeed)
    : maxSpeed(maxSpeed), smoothDampTime(smoothDampTime), currentValue(initialValue), targetValue(initialValue) {}

void FloatValueSmoothDamper::UpdateObject(float deltaTime) {
  // The step also updates currentVelocity, which the next step starts from.
  currentValue = engine::Mathf::SmoothDamp(currentValue, targetValue, currentVelocity, smoothDampTime, maxSpeed, deltaTime);
  OnValueChanged();
}

void FloatValueSmoothDamper::UpdateObject(float newTargetValue, float smoothingTime, float newMaxSpeed, float deltaTime) {
  targetValue = newTargetValue;
  smoothDampTime = smoothingTime;
  maxSpeed = newMaxSpeed;
  UpdateObject(deltaTime);
}

// Clearing the velocity leaves the value at rest. The hook is not called until the next step.
void FloatValueSmoothDamper::Reset(float initialValue) {
  currentVelocity = 0.0f;
  currentValue = initialValue;
  targetValue = initialValue;
}

}  // namespace framework
