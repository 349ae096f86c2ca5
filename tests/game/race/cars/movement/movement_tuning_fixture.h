/*
 * Builds one complete movement tuning whose ranges and curves are simple enough to evaluate in the
 * head. It is returned by value, so a test can change a field of its copy without affecting other
 * tests.
 */
#pragma once
// A tuning with round numbers, so expected values can be worked out by hand in the tests.
#include "engine/curve/animation_curve.h"
#include "game/data/parameters/car_movement_parameters.h"

namespace test {

inline game::CarMovementParameters RoundTuning() {
  game::CarMovementParameters p;
  p.MaxSpeedKMPerHour = 200.0f;
  // Falls from 1 at standstill to 0 at top speed. Applied to the torque range, that is 500 at 0
  // km/h, 300 at 100 km/h and 100 at 200 km/h.
  p.MotorTorqueOverSpeedCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  p.SpeedRangeInKMPerHour = {0.0f, 200.0f};
  p.MotorTorqueRange = {100.0f, 500.0f};
  p.DiffGearing = 4.0f;
  p.BrakeForce = 300.0f;
  p.AngleToTargetDirectionRange = {0.0f, 30.0f};
  p.WheelsSteeringSmoothingTime = 0.1f;
  p.WheelsSteeringSmoothingMaxSpeed = 1000.0f;
  p.MinSteerAngleDeviationToStartSteering = 1.0f;
  p.LateralOffsetRangeForVelocityClamping = {0.0f, 4.0f};
  p.MinMaxVelocityAngleDeviationFromTargetPointDirectionByLateralOffset = {5.0f, 25.0f};
  // The curve passes its input through, so the middle of the 0..4 m offset range maps to the
  // middle of 5..25 degrees: 2 m gives 15.
  p.VelocityAngleDeviationFromTargetPointDirectionByLateralOffsetCurve = engine::AnimationCurve::LinearZeroToOne();
  p.MinAngleDeviationFromRoadNormalForVelocityClamping = 30.0f;
  p.MaxAllowedVerticalVelocity = 4.0f;
  p.LateralOffsetRangeForRotationClamping = {0.0f, 4.0f};
  p.AllowedYRotationDeviationFromRoadDirectionAnglesRange = {6.0f, 30.0f};
  p.AngleDeviationRangeFromRoadNormalForRotationClamping = {0.0f, 40.0f};
  // A constant 1 leaves whatever it multiplies unchanged.
  p.RotationClampingSpeedMultiplierOverDeviationFromRoadNormal = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  p.RotationSlerpTOverNormalizedLateralOffset = {2.0f, 6.0f};
  p.RotationSlerpByNormalizedLateralOffsetCurve = engine::AnimationCurve::LinearZeroToOne();
  p.MaxAngleDeviationFromRoadNormalForClamping = 60.0f;
  p.OffsetFromRoadSurfaceRangeForClampingToRoadNormal = {0.3f, 3.0f};
  p.MaxAllowedAngleDeviationFromRoadNormalByOffsetFromRoad = {4.0f, 25.0f};
  // Runs downward on purpose: the first value belongs to the near end of the offset range, so the
  // rate falls from 8 to 1.5 as the offset grows.
  p.RotationClampingToRoadNormalSlerpTByOffsetFromRoad = {8.0f, 1.5f};
  return p;
}

}  // namespace test
