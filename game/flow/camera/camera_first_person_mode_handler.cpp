/*
 * Eases the cockpit toward the player car's world rotation and the steering wheel toward an angle
 * set by lateral input. The input event only stores its latest value; the movement happens in
 * Update, which reads that value each frame.
 */
#include "game/flow/camera/camera_first_person_mode_handler.h"

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "game/data/events/event_manager.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

PlayerCarActor* CameraFirstPersonModeHandler::car() const { return PlayerCarActor::Current(); }

void CameraFirstPersonModeHandler::OnCreate() {
  EventManager::Instance().PlayerInputMove.Subscribe({this, &CameraFirstPersonModeHandler::OnPlayerInputMove});
}

void CameraFirstPersonModeHandler::Update() {
  const PlayerCarActor* playerCar = car();
  if (playerCar == nullptr || !carInnerRotatePivot || !parentCam) return;
  const float frameTime = engine::Time::deltaTime();
  // Closes a share of the remaining gap each frame, so the cockpit trails the car in turns: at
  // 0.02 s the share is 0.02 * 3 = 0.06.
  carInnerRotatePivot->SetRotation(engine::Quaternion::Slerp(carInnerRotatePivot->rotation(),
                                                             playerCar->transform().rotation(),
                                                             frameTime * InnerSalonRotationSlerpSpeed));
  if (!steeringWheel) return;
  const engine::Vector3 angles = steeringWheel->localEulerAngles();
  // An input of 0.05 aims the wheel at 50 degrees; x and y are written back as read.
  const float wheelAngle =
      engine::Mathf::LerpAngle(angles.z, currentInputMove * WheelInputToAngleFactor, frameTime * WheelRotationLerpSpeed);
  steeringWheel->SetLocalEulerAngles({angles.x, angles.y, wheelAngle});
}

}  // namespace game
