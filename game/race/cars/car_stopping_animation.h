#pragma once
// Slows a car that has finished down to walking pace over a time, along a curve, by lowering its
// movement module's top speed; gives the top speed back when done.
#include "engine/curve/animation_curve.h"
#include "framework/update/update_layer.h"
#include "framework/update/updatable.h"

namespace game {

class CarMovementModule;

class CarStoppingAnimation final : public framework::IUpdatable {
 public:
  static constexpr float FinalSpeedKmPerHour = 1.0f;

  // Ignored while started. The curve maps the elapsed fraction to 0 (start speed) .. 1 (final).
  void Start(CarMovementModule& carMovementModule, float stoppingTime, const engine::AnimationCurve& speedChangingCurve,
             framework::EUpdateLayer updateLayer);
  void Stop();
  bool IsStarted() const { return isStarted; }

  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

 private:
  CarMovementModule* carMovementModule = nullptr;
  framework::EUpdateLayer updateLayer = framework::EUpdateLayer::Physics;
  float stoppingTime = 0.0f;
  float stoppingTimer = 0.0f;
  engine::AnimationCurve speedChangingCurve;
  float startSpeed = 0.0f;
  float finalSpeed = FinalSpeedKmPerHour;
  bool isStarted = false;
};

}  // namespace game
