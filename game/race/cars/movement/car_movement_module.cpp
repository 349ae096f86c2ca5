/*
 * Runs one car's driving step in Update and keeps the state around it. Update reads pose and
 * velocity once, measures speed in the road frame, sets steering, motor and brakes on the wheels,
 * then passes one velocity through successive clamps and writes it back last, just after the
 * heading and tilt correction. The look-at point and road surface data must be set for the step
 * before Update is called. Tuning comes from Parameters(), and four of its values also pass
 * through Modified(), where an installed modifier can change them. The UsingJob methods do the
 * same rotation correction through job records that share one result slot.
 */
#include "game/race/cars/movement/car_movement_module.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "game/race/cars/movement/car_rotation_clamping.h"

namespace game {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using Type = EModifiableCarMovementParameterType;

namespace {

// One default-built tuning, created on first use and shared by every module whose parameters
// pointer is null, so callers of Parameters() never test for null.
const CarMovementParameters& NoTuning() {
  static const CarMovementParameters parameters;
  return parameters;
}

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// The wheel set is copied but its pointers are not owned. The body sizes the smoothers from that
// copy and builds the road frame from the members' own default values, so both matrices match the
// vectors before the car supplies real road data.
CarMovementModule::CarMovementModule(ICarMovementBody& rigidbody, const engine::Bounds& carBounds,
                                     CarMovementParameters* parameters, const CarMovementWheelSet& wheels)
    : carBounds(carBounds), rigidbody(&rigidbody), wheels(wheels), movementParameters(parameters) {
  CreateSteeringSmoothers();
  SetRoadSurfaceData(positionOnRoadSurface, roadForwardDirection, roadNormal);
}

// Keeps one smoother per turning wheel at the same index, starting from angle 0.
// ProcessWheelsSteering indexes this list by wheel, so it must be rebuilt whenever turnWheels
// changes.
void CarMovementModule::CreateSteeringSmoothers() {
  turnWheelsSteeringSmoothers.assign(wheels.turnWheels.size(),
                                     framework::FloatValueSmoothDamper(0.0f, 0.0f, engine::Mathf::Infinity));
}

// Leaves the steering smoothers, speed limits, modifiers and a running push-back as they are.
void CarMovementModule::Reset() {
  isAccelerating = false;
  speedKmPerHour = 0.0f;
  for (ICarMovementWheel* wheel : wheels.wheels) {
    wheel->SetMotorTorque(IdleMotorTorque);
    wheel->SetBrakeTorque(0.0f);
  }
}

void CarMovementModule::Dispose() {
  if (isDisposed) return;
  isDisposed = true;
}

// The scale is one, so transforming a vector into the road frame and back keeps its length, and
// speeds measured there need no correction. In this frame z runs along the road and y away from
// its surface.
void CarMovementModule::SetRoadSurfaceData(const Vector3& position, const Vector3& forward, const Vector3& normal) {
  positionOnRoadSurface = position;
  roadForwardDirection = forward;
  roadNormal = normal;
  roadSurfaceTRSMatrix = Matrix4x4::TRS(position, Quaternion::LookRotation(forward, normal), Vector3::one);
  roadSurfaceTRSMatrixInverse = roadSurfaceTRSMatrix.Inverse();
}

// Replacing the wheels also drops the smoothed angles, so the new turning wheels start again from
// straight ahead.
void CarMovementModule::SetWheelsData(const CarMovementWheelSet& wheelSet) {
  wheels = wheelSet;
  CreateSteeringSmoothers();
}

const CarMovementParameters& CarMovementModule::Parameters() const {
  return movementParameters != nullptr ? *movementParameters : NoTuning();
}

// Works on its own copy of the value, so the shared tuning is never altered by a modifier; with an
// empty slot the value comes back unchanged. The type indexes the array directly and must be one
// of the declared enumerators.
float CarMovementModule::Modified(Type type, float value, float parametersLerpT) const {
  if (const auto& modifier = carMovementParameterModifiersMap[static_cast<int>(type)]) {
    modifier->ModifyParameter(value, parametersLerpT);
  }
  return value;
}

// Gives the configured limit without consulting a MaxSpeed modifier; that one is applied in
// ClampVelocityByMinMaxSpeedKmPerHour.
float CarMovementModule::MaxSpeed() const {
  return maxSpeedKmPerHourOverride > 0.0f ? maxSpeedKmPerHourOverride : Parameters().MaxSpeedKMPerHour;
}

void CarMovementModule::Update(float normalizedLateralOffset, float currentLateralOffset,
                               float targetPositionLateralOffset, bool isAboveRoad) {
  const CarMovementParameters& p = Parameters();
  const BodyPose pose = ReadBodyPose();
  const float steeringAngle = SteeringAngleToTarget(pose);

  const Matrix4x4& roadMatrix = roadSurfaceTRSMatrix;
  const Matrix4x4& roadMatrixInverse = roadSurfaceTRSMatrixInverse;

  const Vector3 bodyVelocity = rigidbody->velocity();
  // Must precede the steering and the speed clamp, since both read speedKmPerHour for the motor
  // torque and the speed limits.
  speedKmPerHour = CarSpeed::InRoadPlaneKmPerHour(bodyVelocity, roadMatrixInverse);
  ProcessWheelsSteering(steeringAngle);

  Vector3 v = ClampVelocityByMinMaxSpeedKmPerHour(bodyVelocity, roadMatrix, roadMatrixInverse);

  const Quaternion toTarget =
      Quaternion::LookRotation((lookAtPosition - positionOnRoadSurface).Normalized(), roadNormal);
  // Placed at the origin because it only turns directions: its z axis points from the road point
  // to the look-at point, the direction the velocity is held to.
  const Matrix4x4 targetDirectionMatrix = Matrix4x4::TRS(Vector3::zero, toTarget, Vector3::one);
  const float tilt = Vector3::Angle(pose.rotation * Vector3::up, roadNormal);

  // The push-back test stands first so that it runs on each step and can clear an expired
  // push-back. A car tilted at or beyond the limit keeps its velocity direction. With the default
  // tuning's limit of 0 the clamp never applies, as an angle is not below 0.
  if (!IsPushBackInForce() && tilt < p.MinAngleDeviationFromRoadNormalForVelocityClamping) {
    // The sideways distance still to cover chooses the allowed angle. With a range of 0 to 4,
    // offsets of 1 and 3 differ by 2 and give t = 0.5, which the curve then maps to a point
    // between the two angles.
    const float t = p.LateralOffsetRangeForVelocityClamping.GetInverseLerpValue(
        engine::Mathf::Abs(targetPositionLateralOffset - currentLateralOffset));
    const float allowed = Modified(
        Type::VelocityAngleDeviationFromDirectionToTargetPoint,
        p.MinMaxVelocityAngleDeviationFromTargetPointDirectionByLateralOffset.Lerp(
            p.VelocityAngleDeviationFromTargetPointDirectionByLateralOffsetCurve.Evaluate(t)),
        t);
    v = CarVelocityClamping::ClampXZByAngleToFrameForward(v, targetDirectionMatrix, targetDirectionMatrix.Inverse(),
                                                          allowed);
  }

  ClampRotation(pose, roadMatrix, roadMatrixInverse, currentLateralOffset, targetPositionLateralOffset,
                normalizedLateralOffset, tilt);

  // Limits the speed along the road normal only when the caller reports the car above the road;
  // elsewhere that part of the velocity is left to the physics.
  if (isAboveRoad) {
    v = CarVelocityClamping::ClampMaxVerticalVelocity(v, roadMatrix, roadMatrixInverse, p.MaxAllowedVerticalVelocity);
  }
  rigidbody->SetVelocity(v);
}

// Returns a signed angle in degrees, positive to the right. Its size is measured on the world's
// horizontal plane from the road point, while its side comes from the look-at point seen from the
// body. The range clamps the size before the sign is added: with 0 to 25, a target 30 degrees to
// the left gives -25.
float CarMovementModule::SteeringAngleToTarget(const BodyPose& pose) const {
  const Quaternion& rotation = pose.rotation;
  const Vector3 forward = Horizontal((rotation * Vector3::forward).Normalized());
  const Vector3 toTarget = Horizontal(lookAtPosition - positionOnRoadSurface);
  const float angle = Parameters().AngleToTargetDirectionRange.Clamp(Vector3::Angle(forward, toTarget));
  const Vector3 targetInCarSpace = Quaternion::Inverse(rotation) * (lookAtPosition - pose.position);
  return targetInCarSpace.x >= 0.0f ? angle : -angle;
}

// Eases the turning wheels toward the angle, then either brakes or drives. Runs once per physics
// step, as the smoothers advance by the fixed step on each call.
void CarMovementModule::ProcessWheelsSteering(float steeringAngle) {
  const CarMovementParameters& p = Parameters();
  // Small deviations count as straight ahead, which keeps the wheels from twitching around the
  // target. The smoother still runs, so they return to 0 gradually.
  const float target = engine::Mathf::Abs(steeringAngle) <= p.MinSteerAngleDeviationToStartSteering ? 0.0f : steeringAngle;
  const float step = engine::Time::fixedDeltaTime();
  for (size_t i = 0; i < wheels.turnWheels.size(); ++i) {
    framework::FloatValueSmoothDamper& smoother = turnWheelsSteeringSmoothers[i];
    smoother.UpdateObject(target, p.WheelsSteeringSmoothingTime, p.WheelsSteeringSmoothingMaxSpeed, step);
    wheels.turnWheels[i]->SetSteerAngle(smoother.CurrentValue());
  }

  // Without acceleration the brakes act on all the wheels, not just the driven ones, and the
  // return keeps the torque code below from overriding the idle value.
  if (!isAccelerating) {
    for (ICarMovementWheel* wheel : wheels.wheels) {
      wheel->SetMotorTorque(IdleMotorTorque);
      wheel->SetBrakeTorque(p.BrakeForce);
    }
    return;
  }
  // Brakes set while not accelerating stay on the wheels until cleared, so they are released
  // before torque is applied.
  for (ICarMovementWheel* wheel : wheels.wheels) wheel->SetBrakeTorque(0.0f);
  const float t = p.SpeedRangeInKMPerHour.GetInverseLerpValue(speedKmPerHour);
  const float torque = Modified(Type::MotorTorqueOverSpeed, p.MotorTorqueRange.Lerp(p.MotorTorqueOverSpeedCurve.Evaluate(t)), t);
  for (ICarMovementWheel* wheel : wheels.driveWheels) {
    // The geared torque is shared equally: 400 with a gearing of 3 over 4 drive wheels gives 300
    // each. With no drive wheels the loop body never runs, so there is no division by zero.
    wheel->SetMotorTorque(torque * p.DiffGearing / static_cast<float>(wheels.driveWheels.size()));
  }
}

// An override above 0 is used as it stands and skips the modifier; otherwise the tuning's top
// speed passes through it. Relies on speedKmPerHour having been measured from this same velocity.
Vector3 CarMovementModule::ClampVelocityByMinMaxSpeedKmPerHour(const Vector3& v, const Matrix4x4& roadMatrix,
                                                               const Matrix4x4& roadMatrixInverse) const {
  float max = maxSpeedKmPerHourOverride;
  if (!(max > 0.0f)) {
    // The modifier learns where the car stands in the tuning's speed range.
    const CarMovementParameters& p = Parameters();
    max = Modified(Type::MaxSpeed, p.MaxSpeedKMPerHour, p.SpeedRangeInKMPerHour.GetInverseLerpValue(speedKmPerHour));
  }
  const float target = CarSpeed::LimitTargetKmPerHour(speedKmPerHour, max, minSpeedKmPerHour);
  // A negative target means no correction is needed, so the velocity passes through untouched.
  if (target < 0.0f) return v;
  return CarSpeed::WithRoadPlaneSpeed(v, target, roadMatrix, roadMatrixInverse);
}

// Not a pure query: the first call at or after the end time also clears the flag.
bool CarMovementModule::IsPushBackInForce() {
  if (!isApplyingPushBackForce) return false;
  if (engine::Time::time() < pushBackForceApplyingEndTime) return true;
  isApplyingPushBackForce = false;
  return false;
}

// Works out how far the heading may stray from the road direction and how fast it is corrected,
// without changing anything. Both rotation paths use it, so they share the same limits.
CarMovementModule::HeadingAllowance CarMovementModule::HeadingAllowanceFor(const Quaternion& bodyRotation,
                                                                           const Matrix4x4& roadMatrixInverse,
                                                                           float currentLateralOffset,
                                                                           float targetPositionLateralOffset,
                                                                           float normalizedLateralOffset,
                                                                           float angleToRoadNormal) const {
  const CarMovementParameters& p = Parameters();
  HeadingAllowance allowance;
  // At or beyond the maximum tilt the result stays unexamined and the heading is left alone, since
  // a car tipped that far has no useful heading on the road plane.
  if (!(angleToRoadNormal < p.AngleDeviationRangeFromRoadNormalForRotationClamping.max)) return allowance;
  allowance.examined = true;
  // Dropping y in road space removes the pitch, leaving only the direction along the surface.
  allowance.headingInRoadSpaceXZ = Horizontal(roadMatrixInverse.MultiplyVector(bodyRotation * Vector3::forward));
  const float t = p.LateralOffsetRangeForRotationClamping.GetInverseLerpValue(
      engine::Mathf::Abs(targetPositionLateralOffset - currentLateralOffset));
  allowance.allowedDegrees =
      Modified(Type::AllowedYAngleDeviationFromRoadDirection, p.AllowedYRotationDeviationFromRoadDirectionAnglesRange.Lerp(t), t);
  const float k = p.RotationClampingSpeedMultiplierOverDeviationFromRoadNormal.Evaluate(
      p.AngleDeviationRangeFromRoadNormalForRotationClamping.GetInverseLerpValue(angleToRoadNormal));
  const float s = p.RotationSlerpTOverNormalizedLateralOffset.Lerp(
      p.RotationSlerpByNormalizedLateralOffsetCurve.Evaluate(engine::Mathf::Abs(normalizedLateralOffset)));
  // A rate per second, which callers scale by the time step: k = 5 and s = 0.4 give 2, and a step
  // of 0.02 s then makes a slerp factor of 0.04.
  allowance.slerpT = k * s;
  return allowance;
}

Quaternion CarMovementModule::ClampRotation(const Matrix4x4& roadMatrix, const Matrix4x4& roadMatrixInverse,
                                            float currentLateralOffset, float targetPositionLateralOffset,
                                            float normalizedLateralOffset, float angleToRoadNormal) {
  return ClampRotation(ReadBodyPose(), roadMatrix, roadMatrixInverse, currentLateralOffset, targetPositionLateralOffset,
                       normalizedLateralOffset, angleToRoadNormal);
}

// Corrects the heading first and the tilt second, feeding one result into the other. The body is
// turned once, with the combined rotation; two MoveRotation calls would compete for the same
// physics step.
Quaternion CarMovementModule::ClampRotation(const BodyPose& pose, const Matrix4x4& roadMatrix,
                                            const Matrix4x4& roadMatrixInverse, float currentLateralOffset,
                                            float targetPositionLateralOffset, float normalizedLateralOffset,
                                            float angleToRoadNormal) {
  const HeadingAllowance allowance = HeadingAllowanceFor(pose.rotation, roadMatrixInverse, currentLateralOffset,
                                                         targetPositionLateralOffset, normalizedLateralOffset,
                                                         angleToRoadNormal);
  Quaternion rotation = pose.rotation;
  if (allowance.examined && Vector3::Angle(Vector3::forward, allowance.headingInRoadSpaceXZ) > allowance.allowedDegrees) {
    rotation = CarRotationClamping::ClampedHeading(allowance.headingInRoadSpaceXZ, allowance.allowedDegrees, roadNormal,
                                                   rotation, allowance.slerpT * engine::Time::fixedDeltaTime());
  }
  rotation = CarRotationClamping::ClampedToRoadNormal(TiltClampJob(pose.position, roadMatrix, roadMatrixInverse, rotation));
  rigidbody->MoveRotation(rotation);
  return rotation;
}

// Gathers the inputs of the tilt correction for the direct and the job form. The result slot is
// not set here; a caller that runs Execute must assign it.
CarRotationClampingToRoadNormalJob CarMovementModule::TiltClampJob(const Vector3& bodyPosition,
                                                                   const Matrix4x4& roadMatrix,
                                                                   const Matrix4x4& roadMatrixInverse,
                                                                   const Quaternion& rotation) const {
  const CarMovementParameters& p = Parameters();
  CarRotationClampingToRoadNormalJob job;
  job.roadSurfaceTRSMatrix = roadMatrix;
  job.roadSurfaceTRSMatrixInverse = roadMatrixInverse;
  job.carPosition = bodyPosition;
  job.carRotation = rotation;
  job.maxAngleDeviationFromRoadNormalForClamping = p.MaxAngleDeviationFromRoadNormalForClamping;
  job.offsetFromRoadSurfaceRangeForClampingToRoadNormal = p.OffsetFromRoadSurfaceRangeForClampingToRoadNormal;
  job.maxAllowedAngleDeviationFromRoadNormalByOffsetFromRoad = p.MaxAllowedAngleDeviationFromRoadNormalByOffsetFromRoad;
  job.rotationClampingToRoadNormalSlerpTByOffsetFromRoad = p.RotationClampingToRoadNormalSlerpTByOffsetFromRoad;
  job.timeDelta = engine::Time::fixedDeltaTime();
  return job;
}

// Computes the tilt correction from the body's current position and leaves the body unturned.
Quaternion CarMovementModule::CalculateRotationClampedToRoadNormal(const Matrix4x4& roadMatrix,
                                                                   const Matrix4x4& roadMatrixInverse,
                                                                   const Quaternion& rotation) const {
  return CarRotationClamping::ClampedToRoadNormal(TiltClampJob(rigidbody->position(), roadMatrix, roadMatrixInverse, rotation));
}

Quaternion CarMovementModule::ClampRotationUsingJob(const Matrix4x4& roadMatrix, const Matrix4x4& roadMatrixInverse,
                                                    float currentLateralOffset, float targetPositionLateralOffset,
                                                    float normalizedLateralOffset, float angleToRoadNormal) {
  const BodyPose pose = ReadBodyPose();
  const HeadingAllowance allowance = HeadingAllowanceFor(pose.rotation, roadMatrixInverse, currentLateralOffset,
                                                         targetPositionLateralOffset, normalizedLateralOffset,
                                                         angleToRoadNormal);
  Quaternion rotation = pose.rotation;
  if (allowance.examined) {
    CarRotationClampingJob job;
    job.roadSurfaceTRSMatrix = roadMatrix;
    job.roadSurfaceTRSMatrixInverse = roadMatrixInverse;
    job.roadNormal = roadNormal;
    job.maxAllowedAngleDeviation = allowance.allowedDegrees;
    job.carForward = rotation * Vector3::forward;
    job.carForwardVectorInRoadSpaceXZ = allowance.headingInRoadSpaceXZ;
    job.carPosition = pose.position;
    job.carRotation = rotation;
    job.rotationSlerpT = allowance.slerpT;
    job.timeDelta = engine::Time::fixedDeltaTime();
    job.result = rotationClampingCalculationHolder;
    job.Execute();
    // Copied out before the tilt job runs, because that job writes to the same slot.
    rotation = rotationClampingCalculationHolder[0];
  }
  rotation = ClampRotationToRoadNormalUsingJob(roadMatrix, roadMatrixInverse, rotation);
  rigidbody->MoveRotation(rotation);
  return rotation;
}

// Returns the corrected rotation and leaves turning the body to the caller.
Quaternion CarMovementModule::ClampRotationToRoadNormalUsingJob(const Matrix4x4& roadMatrix,
                                                                const Matrix4x4& roadMatrixInverse,
                                                                const Quaternion& carRotation) {
  CarRotationClampingToRoadNormalJob job = TiltClampJob(rigidbody->position(), roadMatrix, roadMatrixInverse, carRotation);
  job.result = rotationClampingCalculationHolder;
  job.Execute();
  return rotationClampingCalculationHolder[0];
}

void CarMovementModule::StopAndPushBack(float pushBackForce, engine::ForceMode forceMode, float pushBackTime) {
  for (ICarMovementWheel* wheel : wheels.wheels) wheel->SetMotorTorque(IdleMotorTorque);
  const Matrix4x4& roadMatrix = roadSurfaceTRSMatrix;
  const Vector3 local = roadSurfaceTRSMatrixInverse.MultiplyVector(rigidbody->velocity());
  // Keeps just the part along the road normal, so a car in the air goes on rising or falling: a
  // local velocity of (3, -1, 20) becomes (0, -1, 0). This comes before AddForce so that the push
  // starts from a standstill along the road.
  rigidbody->SetVelocity(roadMatrix.MultiplyVector({0.0f, local.y, 0.0f}));
  rigidbody->AddForce(roadMatrix.MultiplyVector(Vector3::back) * pushBackForce, forceMode);
  isApplyingPushBackForce = true;
  // While this time runs, Update skips the direction clamp, which would otherwise work against the
  // backward motion. A second call restarts the period.
  pushBackForceApplyingEndTime = engine::Time::time() + pushBackTime;
}

// Bypasses the smoothers, so the next Update replaces this angle with their own value.
void CarMovementModule::SetWheelsSteeringAngle(float angle) {
  for (ICarMovementWheel* wheel : wheels.turnWheels) wheel->SetSteerAngle(angle);
}

// Takes a fraction, not a percentage, and scales all three axes: 0.25 turns 20 m/s into 15.
// SpeedKmPerHour() shows the change after the next Update.
void CarMovementModule::LoseSpeedPercent(float fraction) {
  const Vector3 v = rigidbody->velocity();
  rigidbody->SetVelocity(v - v * fraction);
}

// The modifier names its own slot, and a new one replaces the previous one of that type. Null is
// ignored, so removal needs RemoveCarMovementParameterModifier.
void CarMovementModule::SetCarMovementParameterModifier(std::shared_ptr<CarMovementParameterModifierBase> modifier) {
  if (!modifier) return;
  const int slot = static_cast<int>(modifier->ModifiedParameterType());
  if (slot < 0 || slot >= kModifiableCarMovementParameterTypeCount) return;
  carMovementParameterModifiersMap[slot] = std::move(modifier);
}

void CarMovementModule::RemoveCarMovementParameterModifier(Type type) {
  const int slot = static_cast<int>(type);
  if (slot >= 0 && slot < kModifiableCarMovementParameterTypeCount) carMovementParameterModifiersMap[slot].reset();
}

}  // namespace game
