/*
 * Builds the pose from the car's live speed and distance, and lets the car's own up axis lead the
 * camera's.
 */
#include "game/flow/camera/follow_car_first_person_camera_behaviour.h"

namespace game {

CameraData FollowCarFirstPersonCameraBehaviour::CalculateCameraData(float deltaTime) {
  if (AlreadyCalculatedThisStep()) return m_CameraData;
  const float s = NormalizedSpeed(target->SpeedInKmPerHour());
  const float distanceFromStart = target->DistanceFromStart();
  const CarFrame frame = EvaluateCarFrame(distanceFromStart);
  const RoadSliceNative lookSlice = EvaluateLookSlice(distanceFromStart, s);
  // The look-at point's height term still sees the car where the last step left it.
  const engine::Vector3 lookAtPoint = CalculateLookAtPoint(frame.carSlice, frame.inverse, lookSlice);
  // Has to precede the camera position, which starts from carPosition. A respawning car keeps the
  // last position here.
  if (!target->IsRespawning()) carPosition = target->transform().position();
  const engine::Vector3 targetPosition =
      CalculateCameraOffsetPosition(frame.carSlice, lookAtPoint, s, distanceFromStart);
  // The car's up replaces the aimed up as the smoothing target, so the body alone decides the
  // roll.
  ApplyPose(targetPosition, frame.carSlice.m_Rotation, lookAtPoint, target->transform().up(), s, deltaTime);
  return m_CameraData;
}

}  // namespace game
