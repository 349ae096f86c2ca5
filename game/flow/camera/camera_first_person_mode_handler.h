#pragma once
// The cockpit under the first-person camera: turns the cockpit model after the player's car and the
// steering wheel after the lateral input. Its object is switched on only in first-person mode.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class PlayerCarActor;

class CameraFirstPersonModeHandler final : public engine::Component {
 public:
  static constexpr float InnerSalonRotationSlerpSpeed = 3.0f;
  static constexpr float WheelInputToAngleFactor = 1000.0f;  // degrees per unit of input
  static constexpr float WheelRotationLerpSpeed = 1.0f;

  PlayerCarActor* car() const;

  template <class V>
  void visit(V& v) {
    v("carInnerRotatePivot", carInnerRotatePivot);
    v("parentCam", parentCam);
    v("steeringWheel", steeringWheel);
  }

  engine::Ref<engine::Transform> carInnerRotatePivot;
  engine::Ref<engine::Transform> parentCam;
  engine::Ref<engine::Transform> steeringWheel;

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  void OnPlayerInputMove(float inputMove) { currentInputMove = inputMove; }

  float currentInputMove = 0.0f;
};

}  // namespace game
