#pragma once
// A float that eases toward its target on an update layer (see Mathf::SmoothDamp for the step).
// It never leaves a layer by itself: remove it through its registration (or destroy it).
#include "framework/update/updatable.h"

namespace framework {

class FloatValueSmoothDamper : public IRegisterableUpdatable {
 public:
  FloatValueSmoothDamper(float initialValue, float smoothDampTime, float maxSpeed);

  bool IsRegistered() const override { return isRegistered; }
  void SetIsRegistered(bool registered) override { isRegistered = registered; }
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;
  std::shared_ptr<const UpdatableLife> Life() const override { return lifetime.life(); }
  // Takes new target and parameters, then steps.
  void UpdateObject(float targetValue, float smoothingTime, float maxSpeed, float deltaTime);

  void Reset(float initialValue);
  void SetTargetValue(float value) { targetValue = value; }
  float CurrentValue() const { return currentValue; }

 protected:
  // After every step; subclasses show the new value.
  virtual void OnValueChanged() {}

 private:
  float maxSpeed;
  float smoothDampTime;
  float currentVelocity = 0.0f;
  float currentValue;
  float targetValue;
  bool isRegistered = false;
  UpdatableLifetime lifetime;
};

}  // namespace framework
