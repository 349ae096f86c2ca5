#pragma once
// The driving and stabilising logic of one car, run once per physics step by its car. The car
// hands it a look-at point on the road ahead and the road frame under it; the module steers the
// turning wheels toward the point, drives or brakes, measures the speed along the road and
// corrects the body: speed between a minimum and a maximum, horizontal velocity within an angle of
// the direction to the look-at point, heading within an angle of the road direction, up within an
// angle of the road normal, and a limited speed away from the road surface.
//
// It reaches the car only through ICarMovementBody and the wheel set, and reads the game clock and
// the fixed physics step from engine::Time.
#include <array>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "framework/values/float_value_smooth_damper.h"
#include "game/data/parameters/car_movement_parameters.h"
#include "game/race/cars/movement/car_movement_body.h"
#include "game/race/cars/movement/car_movement_parameter_modifier.h"
#include "game/race/cars/movement/car_rotation_clamping.h"
#include "game/race/cars/movement/car_speed.h"
#include "game/race/cars/movement/car_velocity_clamping.h"

namespace game {

class CarMovementModule {
 public:
  static constexpr float VelocityToSpeedInKMPerHourConvertationK = CarSpeed::VelocityToSpeedInKMPerHourConvertationK;
  static constexpr float MinVelocitySqrMagnitudeToEnableClamping =
      CarVelocityClamping::MinVelocitySqrMagnitudeToEnableClamping;
  // A coasting or braking wheel keeps this much motor torque, never exactly 0.
  static constexpr float IdleMotorTorque = 0.0001f;

  // The body and wheels must outlive the module (or be replaced first). Null parameters drive
  // with an all-zero tuning: no torque, no clamps.
  CarMovementModule(ICarMovementBody& rigidbody, const engine::Bounds& carBounds, CarMovementParameters* parameters,
                    const CarMovementWheelSet& wheels);
  CarMovementModule(const CarMovementModule&) = delete;
  CarMovementModule& operator=(const CarMovementModule&) = delete;

  // Not accelerating, speed 0, every wheel idle motor torque and no brake.
  void Reset();
  void Dispose();
  bool IsDisposed() const { return isDisposed; }

  void SetTargetPosition(const engine::Vector3& point) { lookAtPosition = point; }
  // Also builds the road surface frame (TRS at the point, looking along forward with up the normal)
  // and its inverse once, for this step and for the car's own use.
  void SetRoadSurfaceData(const engine::Vector3& positionOnRoadSurface, const engine::Vector3& roadForwardDirection,
                          const engine::Vector3& roadNormal);
  const engine::Matrix4x4& RoadSurfaceTRSMatrix() const { return roadSurfaceTRSMatrix; }
  const engine::Matrix4x4& RoadSurfaceTRSMatrixInverse() const { return roadSurfaceTRSMatrixInverse; }
  // One physics step.
  void Update(float normalizedLateralOffset, float currentLateralOffset, float targetPositionLateralOffset,
              bool isAboveRoad);

  // Stops the car along the road, pushes it backward with the force and suspends the velocity
  // direction clamp for pushBackTime seconds of game time. The accelerating flag is kept.
  void StopAndPushBack(float pushBackForce, engine::ForceMode forceMode, float pushBackTime);

  // The two corrections in their record forms; the body is turned to the result too.
  engine::Quaternion ClampRotationUsingJob(const engine::Matrix4x4& roadSurfaceTRSMatrix,
                                           const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                                           float currentLateralOffset, float targetPositionLateralOffset,
                                           float normalizedLateralOffset, float angleToRoadNormal);
  engine::Quaternion ClampRotationToRoadNormalUsingJob(const engine::Matrix4x4& roadSurfaceTRSMatrix,
                                                       const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                                                       const engine::Quaternion& carRotation);
  // The direct forms the physics step uses; ClampRotation turns the body and returns the rotation.
  engine::Quaternion ClampRotation(const engine::Matrix4x4& roadSurfaceTRSMatrix,
                                   const engine::Matrix4x4& roadSurfaceTRSMatrixInverse, float currentLateralOffset,
                                   float targetPositionLateralOffset, float normalizedLateralOffset,
                                   float angleToRoadNormal);
  engine::Quaternion CalculateRotationClampedToRoadNormal(const engine::Matrix4x4& roadSurfaceTRSMatrix,
                                                          const engine::Matrix4x4& roadSurfaceTRSMatrixInverse,
                                                          const engine::Quaternion& rotation) const;

  void SetMaxSpeedKMPerHour(float value) { maxSpeedKmPerHourOverride = value; }
  void SetMinSpeedKMPerHour(float value) { minSpeedKmPerHour = value; }
  void SetMovementParameters(CarMovementParameters* parameters) { movementParameters = parameters; }
  void SetRigidBody(ICarMovementBody& body) { rigidbody = &body; }
  void SetWheelsData(const CarMovementWheelSet& wheelSet);

  void StartAccelerating() { isAccelerating = true; }
  void StopAcceleration() { isAccelerating = false; }
  void SetWheelsSteeringAngle(float angle);
  // Velocity -= velocity × fraction.
  void LoseSpeedPercent(float fraction);

  void SetCarMovementParameterModifier(std::shared_ptr<CarMovementParameterModifierBase> modifier);
  void RemoveCarMovementParameterModifier(EModifiableCarMovementParameterType type);

  // The override when above 0, else the tuning's top speed.
  float MaxSpeed() const;
  float SpeedKmPerHour() const { return speedKmPerHour; }
  bool IsAccelerating() const { return isAccelerating; }
  const engine::Bounds& CarBounds() const { return carBounds; }

  // Opponents write these directly; 0 or less means none (they write -1).
  float maxSpeedKmPerHourOverride = 0.0f;
  float minSpeedKmPerHour = 0.0f;

 private:
  // The body's pose, read once per step: nothing in a step moves the body before it is turned.
  struct BodyPose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  struct HeadingAllowance {
    bool examined = false;  // the tilt is small enough for the heading to be clamped
    engine::Vector3 headingInRoadSpaceXZ;
    float allowedDegrees = 0.0f;
    float slerpT = 0.0f;  // k × s: the correction rate before the time step
  };

  const CarMovementParameters& Parameters() const;
  float Modified(EModifiableCarMovementParameterType type, float value, float parametersLerpT) const;
  BodyPose ReadBodyPose() const { return {rigidbody->position(), rigidbody->rotation()}; }
  float SteeringAngleToTarget(const BodyPose& pose) const;
  void ProcessWheelsSteering(float steeringAngle);
  engine::Vector3 ClampVelocityByMinMaxSpeedKmPerHour(const engine::Vector3& v, const engine::Matrix4x4& roadMatrix,
                                                      const engine::Matrix4x4& roadMatrixInverse) const;
  bool IsPushBackInForce();
  engine::Quaternion ClampRotation(const BodyPose& pose, const engine::Matrix4x4& roadSurfaceTRSMatrix,
                                   const engine::Matrix4x4& roadSurfaceTRSMatrixInverse, float currentLateralOffset,
                                   float targetPositionLateralOffset, float normalizedLateralOffset,
                                   float angleToRoadNormal);
  HeadingAllowance HeadingAllowanceFor(const engine::Quaternion& bodyRotation,
                                       const engine::Matrix4x4& roadSurfaceTRSMatrixInverse, float currentLateralOffset,
                                       float targetPositionLateralOffset, float normalizedLateralOffset,
                                       float angleToRoadNormal) const;
  CarRotationClampingToRoadNormalJob TiltClampJob(const engine::Vector3& bodyPosition, const engine::Matrix4x4& roadMatrix,
                                                  const engine::Matrix4x4& roadMatrixInverse,
                                                  const engine::Quaternion& rotation) const;
  void CreateSteeringSmoothers();

  engine::Bounds carBounds;
  std::vector<framework::FloatValueSmoothDamper> turnWheelsSteeringSmoothers;
  std::array<std::shared_ptr<CarMovementParameterModifierBase>, kModifiableCarMovementParameterTypeCount>
      carMovementParameterModifiersMap;
  ICarMovementBody* rigidbody;
  CarMovementWheelSet wheels;
  CarMovementParameters* movementParameters;
  engine::Vector3 lookAtPosition;
  engine::Vector3 positionOnRoadSurface;
  engine::Vector3 roadForwardDirection = engine::Vector3::forward;
  engine::Vector3 roadNormal = engine::Vector3::up;
  engine::Matrix4x4 roadSurfaceTRSMatrix = engine::Matrix4x4::identity;
  engine::Matrix4x4 roadSurfaceTRSMatrixInverse = engine::Matrix4x4::identity;
  float speedKmPerHour = 0.0f;
  // Result slot of the record forms; it lives with the module, so Dispose only marks it done.
  std::array<engine::Quaternion, 1> rotationClampingCalculationHolder{};
  bool isAccelerating = false;
  double pushBackForceApplyingEndTime = 0.0;
  bool isApplyingPushBackForce = false;
  bool isDisposed = false;
};

}  // namespace game
