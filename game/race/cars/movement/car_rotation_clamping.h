#pragma once
// The two rotation corrections of a car, as plain records that compute their result at once on
// the calling thread. The movement module's direct forms and these records share one computation.
//  - Heading: a car turned further from the road direction than allowed is turned back toward it,
//    about the road normal, by a fraction of the excess each step.
//  - Tilt: a car close above the road whose up leans from the road normal more than the height
//    allows is eased back toward the road's rotation. Cars below the road or tilted past the
//    clamping limit (on the roof) are left to the crash detection.
#include <span>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "framework/values/float_range.h"

namespace game {

struct CarRotationClampingJob {
  engine::Matrix4x4 roadSurfaceTRSMatrix;
  engine::Matrix4x4 roadSurfaceTRSMatrixInverse;
  engine::Vector3 roadNormal;
  float maxAllowedAngleDeviation = 0.0f;
  engine::Vector3 carForward;
  engine::Vector3 carForwardVectorInRoadSpaceXZ;
  engine::Vector3 carPosition;
  engine::Quaternion carRotation;
  float rotationSlerpT = 0.0f;
  float timeDelta = 0.0f;
  std::span<engine::Quaternion> result;  // element 0 receives the rotation

  void Execute() const;
};

struct CarRotationClampingToRoadNormalJob {
  engine::Matrix4x4 roadSurfaceTRSMatrix;
  engine::Matrix4x4 roadSurfaceTRSMatrixInverse;
  engine::Vector3 carPosition;
  engine::Quaternion carRotation;
  float maxAngleDeviationFromRoadNormalForClamping = 0.0f;
  framework::FloatRangeStruct offsetFromRoadSurfaceRangeForClampingToRoadNormal;
  framework::FloatRangeStruct maxAllowedAngleDeviationFromRoadNormalByOffsetFromRoad;
  framework::FloatRangeStruct rotationClampingToRoadNormalSlerpTByOffsetFromRoad;
  float timeDelta = 0.0f;
  std::span<engine::Quaternion> result;

  void Execute() const;
};

namespace CarRotationClamping {

// The rotation of a unit-scale matrix.
engine::Quaternion RotationOf(const engine::Matrix4x4& matrix);

// The car's rotation turned about the road normal so that its flattened heading in road space
// moves toward the allowed cone by `slerpFactor` (clamped to 0..1).
engine::Quaternion ClampedHeading(const engine::Vector3& headingInRoadSpaceXZ, float maxAllowedAngleDeviation,
                                  const engine::Vector3& roadNormal, const engine::Quaternion& carRotation,
                                  float slerpFactor);

// The tilt correction as a whole; see CarRotationClampingToRoadNormalJob.
engine::Quaternion ClampedToRoadNormal(const CarRotationClampingToRoadNormalJob& job);

}  // namespace CarRotationClamping

}  // namespace game
