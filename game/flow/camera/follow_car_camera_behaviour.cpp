/*
 * Works out the pose from a stored copy of the car's position, distance and speed. The copy gives
 * the road frame and the slice ahead; from these come the look-at point, then the camera position,
 * then the smoothed pose.
 */
#include "game/flow/camera/follow_car_camera_behaviour.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

// Fills the copy before the first step; otherwise a car already respawning would leave distance
// and speed at 0.
void FollowCarCameraBehaviour::OnFirstEnable() { ReadCarState(); }

void FollowCarCameraBehaviour::ReadCarState() {
  carPosition = target->transform().position();
  carDistanceFromStart = target->DistanceFromStart();
  carSpeedKmPerHour = target->SpeedInKmPerHour();
}

Quaternion FollowCarCameraBehaviour::BaseRotation(const RoadSliceNative& carSlice) const {
  switch (cameraParameters.CameraRotationMethodType) {
    // This mode keeps the road's banking in the base rotation; the world-Y mode takes only the
    // road's direction.
    case ECameraRotationMethodType::KeepInSplineLocalSpace:
      return carSlice.m_Rotation;
    case ECameraRotationMethodType::KeepWorldYAxis:
      return Quaternion::LookRotation(carSlice.forward, Vector3::up);
  }
  return Quaternion::identity;
}

CameraData FollowCarCameraBehaviour::CalculateCameraData(float deltaTime) {
  if (AlreadyCalculatedThisStep()) return m_CameraData;
  // Respawning freezes only these three values; the base class still reads the lateral offset
  // live.
  if (!target->IsRespawning()) ReadCarState();
  const float s = NormalizedSpeed(carSpeedKmPerHour);
  const CarFrame frame = EvaluateCarFrame(carDistanceFromStart);
  const RoadSliceNative lookSlice = EvaluateLookSlice(carDistanceFromStart, s);
  const Vector3 lookAtPoint = CalculateLookAtPoint(frame.carSlice, frame.inverse, lookSlice);
  const Vector3 targetPosition = CalculateCameraOffsetPosition(frame.carSlice, lookAtPoint, s, carDistanceFromStart);
  ApplyPose(targetPosition, BaseRotation(frame.carSlice), lookAtPoint, std::nullopt, s, deltaTime);
  return m_CameraData;
}

}  // namespace game
