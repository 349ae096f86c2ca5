#pragma once
// A vector that eases toward its target; its owner steps it (see Vector3::SmoothDamp).
#include "engine/math/vector3.h"

namespace framework {

class Vector3SmoothDamp {
 public:
  Vector3SmoothDamp(engine::Vector3 initialValue, float smoothingTime, float maxSpeed)
      : currentValue(initialValue), targetValue(initialValue), maxSpeed(maxSpeed), smoothingTime(smoothingTime) {}

  // Current and target jump to v; the velocity is kept.
  void SetInitialValue(engine::Vector3 v) {
    currentValue = v;
    targetValue = v;
  }
  void SetTargetValue(engine::Vector3 v) { targetValue = v; }
  // Stops the motion; the values stay.
  void Reset() { velocity = engine::Vector3::zero; }
  engine::Vector3 CurrentValue() const { return currentValue; }

  void Update(float deltaTime) {
    currentValue = engine::Vector3::SmoothDamp(currentValue, targetValue, velocity, smoothingTime, maxSpeed, deltaTime);
  }
  void Update(engine::Vector3 newTargetValue, float newSmoothingTime, float deltaTime) {
    targetValue = newTargetValue;
    smoothingTime = newSmoothingTime;
    Update(deltaTime);
  }

 private:
  engine::Vector3 currentValue;
  engine::Vector3 targetValue;
  float maxSpeed;
  float smoothingTime;
  engine::Vector3 velocity = engine::Vector3::zero;
};

}  // namespace framework
