/*
 * Holds the numbers, ranges, curves and profile paths for opponent cars as one plain record. A
 * visitor walks it: AIParameters::visit passes each field by reference under its stored name, and
 * the nested records bring their own visit. Nothing is computed or checked here, so the values are
 * used as the asset gives them, and readers share the record that Instance returns.
 */
#pragma once
// Opponent AI tuning (resource "Parameters/AIParameters"). Speeds km/h, distances metres along the
// track. Profiles are named by resource path (AICarProfile assets).
#include <string>
#include <vector>

#include "engine/curve/animation_curve.h"
#include "framework/values/float_range.h"

namespace game {

// One set of distance-based speed tuning. AIParameters holds two of these, a starting and an
// ending set, so a field added here appears in both and needs a value in both.
struct SpeedTuningOverDistanceToPlayerParameters {
  framework::FloatRange DistanceToPlayerCarRange;
  framework::FloatRange PercentOfPlayerCarSpeedOverDistanceToPlayer;
  engine::AnimationCurve BotCarSpeedFactorChangingOverDistanceToPlayerCurve;

  // The strings are the names the values are stored under. Renaming a member is harmless as long
  // as its string stays the same; changing the string cuts the field off from existing assets.
  template <class V>
  void visit(V& v) {
    v("DistanceToPlayerCarRange", DistanceToPlayerCarRange);
    v("PercentOfPlayerCarSpeedOverDistanceToPlayer", PercentOfPlayerCarSpeedOverDistanceToPlayer);
    v("BotCarSpeedFactorChangingOverDistanceToPlayerCurve", BotCarSpeedFactorChangingOverDistanceToPlayerCurve);
  }
};

// How many opponents of a race drive with the profile.
struct AICarProfileUsageDefinition {
  // Only the path is kept. Nothing is loaded at this point, so a mistyped path does not show up
  // while this record is read.
  std::string aiCarProfile;
  // Both bounds start at 0, so an entry that gives no numbers asks for no cars. The record does
  // not compare the two; keep minNumber no greater than maxNumber in the asset.
  int minNumber = 0;
  int maxNumber = 0;

  template <class V>
  void visit(V& v) {
    v("aiCarProfile", aiCarProfile);
    v("minNumber", minNumber);
    v("maxNumber", maxNumber);
  }
};

class AIParameters {
 public:
  static constexpr const char* kResourcePath = "Parameters/AIParameters";
  // The reference is not const: a write through it changes the tuning for every later reader, not
  // just for the caller.
  static AIParameters& Instance();

  // The plain numbers in this class start at 0 so that a record built without its asset holds
  // defined values. Those zeros are not usable tuning; the real values come from the asset.
  float RespawnDelayAfterCrash = 0.0f;
  float LateralOffsetChangeSmoothingTime = 0.0f;
  float LateralOffsetSmoothingMaxSpeed = 0.0f;
  float BotMinDistanceBehindPlayerOnRespawn = 0.0f;
  float BotMinDistanceToFinishOnRespawn = 0.0f;
  // Forms a pair with the range below: car speed in km/h on this side, detection distance in
  // metres on the other. Retune the two together, since either one alone changes what the other
  // means.
  framework::FloatRange CarSpeedRangeForObstacleDetectionDistance;
  framework::FloatRange ObstaclesDetectionDistanceRangeOverCarSpeed;
  framework::FloatRange ObstacleDetectionDistanceRandomOffsetRange;
  float OtherCarsDetectionDistance = 0.0f;
  float DistanceFromLethalObstacleToIgnoreNonLethalObstacles = 0.0f;
  float ObstaclesDetectionTimeInterval = 0.0f;
  // In this pair the offset comes first and the speed range it depends on second, the reverse of
  // the detection pair above. Mind the order when filling in values, as both have the same type
  // and a swap would compile.
  framework::FloatRange CarDistanceFromStartOffsetBySpeed;
  framework::FloatRange SpeedRangeForCarDistanceFromStartOffset;
  // Again the result stands first and the distance to the obstacle second.
  framework::FloatRange TargetPointOffsetOverDistanceToObstacleRange;
  framework::FloatRange DistanceToObstacleForTargetPointOffsetRange;
  float MinVelocityVectorAngleDeviationToSkipSpeedClamping = 0.0f;
  // Three fields work as a group here: the distance range, the speed range in km/h, and the curve
  // that shapes the change between them.
  framework::FloatRange DistanceToObstacleForSpeedClampingRange;
  framework::FloatRange MaxSpeedInKMPerHourByDistanceToObstacleRange;
  engine::AnimationCurve MaxSpeedChangeOverDistanceToObstacleCurve;
  float PlayerLowSpeedThreshold = 0.0f;
  float BotCarMaxSpeedIfPlayerSpeedIsLow = 0.0f;
  float DistanceBehindPlayerToEnableMaxSpeedBoost = 0.0f;
  // A range where its counterpart above is a single number, so the distance for switching the
  // boost off can vary while the one for switching it on is fixed.
  framework::FloatRange DistanceBeforePlayerToDisableMaxSpeedBoostRandomRange;
  framework::FloatRange SpeedBoostPlayerMaxSpeedPercentRandomRange;
  float TrackPercentWithAllowedMaxSpeedBoost = 0.0f;
  float AbsoluteDistanceToPlayerToDisableSpeedTuningOnLoopedTrack = 0.0f;
  engine::AnimationCurve MaxSpeedBoostFadeOutCurve;
  // The start and the end of the zone ahead of the player are each a range of their own, not the
  // two ends of one range.
  framework::FloatRange SpeedTuningDistanceBeforePlayerCarStartRange;
  framework::FloatRange SpeedTuningDistanceBeforePlayerCarEndRange;
  framework::FloatRange PercentOfPlayerCarSpeedOverDistanceBeforePlayer;
  // A single number, while the value for the far end below is a range. The stored shapes differ,
  // so changing either type also means changing the asset.
  float MaxSpeedBeforePlayerCarAtMinDistance = 0.0f;
  framework::FloatRange MaxSpeedBeforePlayerCarAtMaxDistance;
  engine::AnimationCurve BotCarSpeedFactorChangingOverDistanceBeforePlayerCurve;
  // Goes with the starting and ending parameter sets below, which have the same fields so that
  // each value in one has a partner in the other.
  engine::AnimationCurve SpeedTuningWhileBehindPlayerParametersBlendingCurve;
  SpeedTuningOverDistanceToPlayerParameters SpeedTuningWhileBehindPlayerStartingParameters;
  SpeedTuningOverDistanceToPlayerParameters SpeedTuningWhileBehindPlayerEndingParameters;
  // One path outside the list below, so it has no minimum or maximum number of its own.
  std::string DefaultAICarProfile;
  std::vector<AICarProfileUsageDefinition> AICarProfiles;

  // A field missing from this list is neither loaded nor saved and silently keeps its initial
  // value, so a new member needs a line here as well as its declaration.
  template <class V>
  void visit(V& v) {
    v("RespawnDelayAfterCrash", RespawnDelayAfterCrash);
    v("LateralOffsetChangeSmoothingTime", LateralOffsetChangeSmoothingTime);
    v("LateralOffsetSmoothingMaxSpeed", LateralOffsetSmoothingMaxSpeed);
    v("BotMinDistanceBehindPlayerOnRespawn", BotMinDistanceBehindPlayerOnRespawn);
    v("BotMinDistanceToFinishOnRespawn", BotMinDistanceToFinishOnRespawn);
    v("CarSpeedRangeForObstacleDetectionDistance", CarSpeedRangeForObstacleDetectionDistance);
    v("ObstaclesDetectionDistanceRangeOverCarSpeed", ObstaclesDetectionDistanceRangeOverCarSpeed);
    v("ObstacleDetectionDistanceRandomOffsetRange", ObstacleDetectionDistanceRandomOffsetRange);
    v("OtherCarsDetectionDistance", OtherCarsDetectionDistance);
    v("DistanceFromLethalObstacleToIgnoreNonLethalObstacles", DistanceFromLethalObstacleToIgnoreNonLethalObstacles);
    v("ObstaclesDetectionTimeInterval", ObstaclesDetectionTimeInterval);
    v("CarDistanceFromStartOffsetBySpeed", CarDistanceFromStartOffsetBySpeed);
    v("SpeedRangeForCarDistanceFromStartOffset", SpeedRangeForCarDistanceFromStartOffset);
    v("TargetPointOffsetOverDistanceToObstacleRange", TargetPointOffsetOverDistanceToObstacleRange);
    v("DistanceToObstacleForTargetPointOffsetRange", DistanceToObstacleForTargetPointOffsetRange);
    v("MinVelocityVectorAngleDeviationToSkipSpeedClamping", MinVelocityVectorAngleDeviationToSkipSpeedClamping);
    v("DistanceToObstacleForSpeedClampingRange", DistanceToObstacleForSpeedClampingRange);
    v("MaxSpeedInKMPerHourByDistanceToObstacleRange", MaxSpeedInKMPerHourByDistanceToObstacleRange);
    v("MaxSpeedChangeOverDistanceToObstacleCurve", MaxSpeedChangeOverDistanceToObstacleCurve);
    v("PlayerLowSpeedThreshold", PlayerLowSpeedThreshold);
    v("BotCarMaxSpeedIfPlayerSpeedIsLow", BotCarMaxSpeedIfPlayerSpeedIsLow);
    v("DistanceBehindPlayerToEnableMaxSpeedBoost", DistanceBehindPlayerToEnableMaxSpeedBoost);
    v("DistanceBeforePlayerToDisableMaxSpeedBoostRandomRange", DistanceBeforePlayerToDisableMaxSpeedBoostRandomRange);
    v("SpeedBoostPlayerMaxSpeedPercentRandomRange", SpeedBoostPlayerMaxSpeedPercentRandomRange);
    v("TrackPercentWithAllowedMaxSpeedBoost", TrackPercentWithAllowedMaxSpeedBoost);
    v("AbsoluteDistanceToPlayerToDisableSpeedTuningOnLoopedTrack",
      AbsoluteDistanceToPlayerToDisableSpeedTuningOnLoopedTrack);
    v("MaxSpeedBoostFadeOutCurve", MaxSpeedBoostFadeOutCurve);
    v("SpeedTuningDistanceBeforePlayerCarStartRange", SpeedTuningDistanceBeforePlayerCarStartRange);
    v("SpeedTuningDistanceBeforePlayerCarEndRange", SpeedTuningDistanceBeforePlayerCarEndRange);
    v("PercentOfPlayerCarSpeedOverDistanceBeforePlayer", PercentOfPlayerCarSpeedOverDistanceBeforePlayer);
    v("MaxSpeedBeforePlayerCarAtMinDistance", MaxSpeedBeforePlayerCarAtMinDistance);
    v("MaxSpeedBeforePlayerCarAtMaxDistance", MaxSpeedBeforePlayerCarAtMaxDistance);
    v("BotCarSpeedFactorChangingOverDistanceBeforePlayerCurve", BotCarSpeedFactorChangingOverDistanceBeforePlayerCurve);
    v("SpeedTuningWhileBehindPlayerParametersBlendingCurve", SpeedTuningWhileBehindPlayerParametersBlendingCurve);
    // The same nested type is stored under two keys. Its inner names repeat in both, and only the
    // outer key tells the sets apart.
    v("SpeedTuningWhileBehindPlayerStartingParameters", SpeedTuningWhileBehindPlayerStartingParameters);
    v("SpeedTuningWhileBehindPlayerEndingParameters", SpeedTuningWhileBehindPlayerEndingParameters);
    v("DefaultAICarProfile", DefaultAICarProfile);
    v("AICarProfiles", AICarProfiles);
  }
};

}  // namespace game
