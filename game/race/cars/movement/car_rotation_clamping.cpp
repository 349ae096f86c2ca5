/*
 * Computes the heading and tilt corrections of a car's rotation. Each moves by a slerp fraction
 * scaled with the time step, so the car eases back over several steps. The job records call the
 * same functions and store the answer in the first element of result.
 */
#include "game/race/cars/movement/car_rotation_clamping.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace CarRotationClamping {

// Columns 0 to 2 hold the frame's axes; they must be unit length, which a scale of one ensures.
Quaternion RotationOf(const engine::Matrix4x4& matrix) {
  const auto axis = [&](int col) {
    const engine::Vector4 c = matrix.GetColumn(col);
    return Vector3{c.x, c.y, c.z};
  };
  return Quaternion::FromAxes(axis(0), axis(1), axis(2));
}

// Expects a heading already outside the allowed angle. At 40 degrees with 30 allowed and a factor
// of 0.1, next lies at 39, so yaw is -1.
Quaternion ClampedHeading(const Vector3& headingInRoadSpaceXZ, float maxAllowedAngleDeviation, const Vector3& roadNormal,
                          const Quaternion& carRotation, float slerpFactor) {
  const Quaternion heading = Quaternion::LookRotation(headingInRoadSpaceXZ, Vector3::up);
  // The road direction turned toward the heading by the allowed angle: the edge of the cone.
  const Quaternion allowed = Quaternion::RotateTowards(Quaternion::identity, heading, maxAllowedAngleDeviation);
  const Quaternion next = Quaternion::Slerp(heading, allowed, slerpFactor);
  const float yaw = Vector3::SignedAngle(headingInRoadSpaceXZ, next * Vector3::forward, Vector3::up);
  return Quaternion::Euler(roadNormal * yaw) * carRotation;
}

// Returns the rotation unchanged below the surface, at or beyond the maximum tilt, or within the
// angle allowed at this height.
Quaternion ClampedToRoadNormal(const CarRotationClampingToRoadNormalJob& job) {
  const float height = job.roadSurfaceTRSMatrixInverse.MultiplyPoint3x4(job.carPosition).y;
  if (height < 0.0f) return job.carRotation;
  const Vector3 upInRoadSpace = job.roadSurfaceTRSMatrixInverse.MultiplyVector(job.carRotation * Vector3::up);
  const float tilt = Vector3::Angle(Vector3::up, upInRoadSpace);
  if (!(tilt < job.maxAngleDeviationFromRoadNormalForClamping)) return job.carRotation;
  const float t = job.offsetFromRoadSurfaceRangeForClampingToRoadNormal.GetInverseLerpValue(height);
  const float allowed = job.maxAllowedAngleDeviationFromRoadNormalByOffsetFromRoad.Lerp(t);
  if (!(tilt > allowed)) return job.carRotation;
  // Starts from the road's rotation and turns toward the car's by the allowed angle, giving the
  // nearest permitted rotation.
  const Quaternion target =
      Quaternion::RotateTowards(RotationOf(job.roadSurfaceTRSMatrix), job.carRotation, allowed);
  return Quaternion::Slerp(job.carRotation, target,
                           job.rotationClampingToRoadNormalSlerpTByOffsetFromRoad.Lerp(t) * job.timeDelta);
}

}  // namespace CarRotationClamping

void CarRotationClampingJob::Execute() const {
  if (result.empty()) return;
  if (Vector3::Angle(Vector3::forward, carForwardVectorInRoadSpaceXZ) > maxAllowedAngleDeviation) {
    result[0] = CarRotationClamping::ClampedHeading(carForwardVectorInRoadSpaceXZ, maxAllowedAngleDeviation, roadNormal,
                                                    carRotation, rotationSlerpT * timeDelta);
  } else {
    // Written even without a correction, so the slot never keeps an earlier result.
    result[0] = carRotation;
  }
}

void CarRotationClampingToRoadNormalJob::Execute() const {
  if (!result.empty()) result[0] = CarRotationClamping::ClampedToRoadNormal(*this);
}

}  // namespace game
