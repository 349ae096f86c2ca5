/*
 * Holds one car's tuning as plain public fields, plus a visit method that hands them to a visitor
 * by name. The visitor receives the fields themselves rather than constants, so one list can serve
 * both loading and saving. Nothing here checks or clamps a value, and a reader sees the
 * constructor default wherever no stored value has replaced it. The one operation that changes the
 * tuning, SetSpeedRangeMultiplier, rewrites the torque range in place.
 */
#pragma once
// Driving and stabilising tuning of one car (one asset per car template; the player's and the
// opponents' are also reached through CarMovementExportImport). Speeds km/h, angles degrees,
// distances metres.
#include "engine/curve/animation_curve.h"
#include "framework/values/float_range.h"

namespace game {

class CarMovementParameters {
 public:
  float MaxSpeedKMPerHour = 0.0f;
  // Keys pair a speed with a torque: 200 at standstill, 300 at 50 km/h and 0 at 200 km/h. A newly
  // made record already has this curve, while MaxSpeedKMPerHour and BrakeForce start at 0 and need
  // stored values.
  engine::AnimationCurve MotorTorqueOverSpeedCurve{{0.0f, 200.0f}, {50.0f, 300.0f}, {200.0f, 0.0f}};
  framework::FloatRange SpeedRangeInKMPerHour;
  framework::FloatRange MotorTorqueRange;
  float DiffGearing = 4.0f;
  float BrakeForce = 0.0f;
  framework::FloatRange AngleToTargetDirectionRange;
  float WheelsSteeringSmoothingTime = 0.0f;
  float WheelsSteeringSmoothingMaxSpeed = 0.0f;
  float MinSteerAngleDeviationToStartSteering = 0.0f;
  // This range and the next two fields belong together by name: offsets in, angle deviations out,
  // and a curve between them. Changing the ends of one shifts what the others mean, so retune them
  // as a set.
  framework::FloatRange LateralOffsetRangeForVelocityClamping;
  framework::FloatRange MinMaxVelocityAngleDeviationFromTargetPointDirectionByLateralOffset;
  engine::AnimationCurve VelocityAngleDeviationFromTargetPointDirectionByLateralOffsetCurve;
  float MinAngleDeviationFromRoadNormalForVelocityClamping = 0.0f;
  float MaxAllowedVerticalVelocity = 0.0f;
  framework::FloatRange LateralOffsetRangeForRotationClamping;
  framework::FloatRange AllowedYRotationDeviationFromRoadDirectionAnglesRange;
  framework::FloatRange AngleDeviationRangeFromRoadNormalForRotationClamping;
  engine::AnimationCurve RotationClampingSpeedMultiplierOverDeviationFromRoadNormal;
  framework::FloatRange RotationSlerpTOverNormalizedLateralOffset;
  engine::AnimationCurve RotationSlerpByNormalizedLateralOffsetCurve;
  float MaxAngleDeviationFromRoadNormalForClamping = 0.0f;
  // Common input of the two ranges that follow, both named ByOffsetFromRoad; moving its ends
  // affects both.
  framework::FloatRange OffsetFromRoadSurfaceRangeForClampingToRoadNormal;
  framework::FloatRange MaxAllowedAngleDeviationFromRoadNormalByOffsetFromRoad;
  framework::FloatRange RotationClampingToRoadNormalSlerpTByOffsetFromRoad;

  // Not stored: always reads 1. Setting it multiplies both ends of MotorTorqueRange, on top of
  // any earlier setting, so retuning the torque needs no second copy of the range.
  float SpeedRangeMultiplier() const { return 1.0f; }
  // Factors pile up because the loaded range is not kept: 1.2 set twice leaves the torque at 1.44
  // times the original. Setting 1 therefore restores nothing, and after 0 no later factor brings
  // the range back. Saving through visit afterwards writes the scaled ends.
  void SetSpeedRangeMultiplier(float multiplier) { MotorTorqueRange.Scale(multiplier); }

  template <class V>
  void visit(V& v) {
    // The string is the field's stored name. If it is renamed without the stored data, the old
    // value is no longer found and the field keeps its default.
    v("MaxSpeedKMPerHour", MaxSpeedKMPerHour);
    v("MotorTorqueOverSpeedCurve", MotorTorqueOverSpeedCurve);
    v("SpeedRangeInKMPerHour", SpeedRangeInKMPerHour);
    v("MotorTorqueRange", MotorTorqueRange);
    v("DiffGearing", DiffGearing);
    v("BrakeForce", BrakeForce);
    v("AngleToTargetDirectionRange", AngleToTargetDirectionRange);
    v("WheelsSteeringSmoothingTime", WheelsSteeringSmoothingTime);
    v("WheelsSteeringSmoothingMaxSpeed", WheelsSteeringSmoothingMaxSpeed);
    v("MinSteerAngleDeviationToStartSteering", MinSteerAngleDeviationToStartSteering);
    v("LateralOffsetRangeForVelocityClamping", LateralOffsetRangeForVelocityClamping);
    v("MinMaxVelocityAngleDeviationFromTargetPointDirectionByLateralOffset",
      MinMaxVelocityAngleDeviationFromTargetPointDirectionByLateralOffset);
    v("VelocityAngleDeviationFromTargetPointDirectionByLateralOffsetCurve",
      VelocityAngleDeviationFromTargetPointDirectionByLateralOffsetCurve);
    v("MinAngleDeviationFromRoadNormalForVelocityClamping", MinAngleDeviationFromRoadNormalForVelocityClamping);
    v("MaxAllowedVerticalVelocity", MaxAllowedVerticalVelocity);
    v("LateralOffsetRangeForRotationClamping", LateralOffsetRangeForRotationClamping);
    v("AllowedYRotationDeviationFromRoadDirectionAnglesRange", AllowedYRotationDeviationFromRoadDirectionAnglesRange);
    v("AngleDeviationRangeFromRoadNormalForRotationClamping", AngleDeviationRangeFromRoadNormalForRotationClamping);
    v("RotationClampingSpeedMultiplierOverDeviationFromRoadNormal",
      RotationClampingSpeedMultiplierOverDeviationFromRoadNormal);
    v("RotationSlerpTOverNormalizedLateralOffset", RotationSlerpTOverNormalizedLateralOffset);
    v("RotationSlerpByNormalizedLateralOffsetCurve", RotationSlerpByNormalizedLateralOffsetCurve);
    v("MaxAngleDeviationFromRoadNormalForClamping", MaxAngleDeviationFromRoadNormalForClamping);
    v("OffsetFromRoadSurfaceRangeForClampingToRoadNormal", OffsetFromRoadSurfaceRangeForClampingToRoadNormal);
    v("MaxAllowedAngleDeviationFromRoadNormalByOffsetFromRoad",
      MaxAllowedAngleDeviationFromRoadNormalByOffsetFromRoad);
    v("RotationClampingToRoadNormalSlerpTByOffsetFromRoad", RotationClampingToRoadNormalSlerpTByOffsetFromRoad);
  }
};

}  // namespace game
