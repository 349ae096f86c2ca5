/*
 * Keeps race, respawn, input and music tuning in one record shared through Instance(). That
 * reference is modifiable, so a write to a field is seen by later readers for the rest of the run.
 * The visit method gives each field its stored name, and a field without a stored value keeps the
 * initialiser written here. No range or sign is checked on the way in.
 */
#pragma once
// Global race and presentation tuning (resource "Parameters/GlobalGameParameters").
#include <string>

#include "engine/curve/animation_curve.h"
#include "engine/physics/physics_types.h"
#include "framework/values/float_range.h"

namespace game {

class GlobalGameParameters {
 public:
  static constexpr const char* kResourcePath = "Parameters/GlobalGameParameters";
  // The first call loads the asset; if that fails, the reference is to a record made of the
  // defaults below. Do not hold it past a release of the static instances, because the fallback
  // record is destroyed there.
  static GlobalGameParameters& Instance();

  bool EnableInGameAds = true;
  bool RaceStartCountdownEnabled = false;
  bool OptimizeProjectionCalculation = false;
  bool UseJobForRoadSliceByDistanceEvaluation = false;
  // Fields set to 0 here depend on the asset for a useful value. With the fallback record, this
  // distance and the three detection times below all read 0.
  float CameraDefaultCullDistance = 0.0f;
  float CarOffTrackStateDetectionTime = 0.0f;
  float CarUpsideDownStateDetectionTime = 0.0f;
  float CarStuckStateDetectionTime = 0.0f;
  framework::FloatRange CarSpeedRangeForObstacleRepulsionForce;
  // The spelling is also the stored key in visit, so the key can only change together with the
  // stored data; otherwise the asset's value is not found and the default range is used.
  framework::FloatRange ObstalceRepulsionForceOverCarSpeed;
  engine::ForceMode ObstalceRepulsionForceMode = engine::ForceMode::Force;
  float ObstacleRepulsionEffectTime = 0.0f;
  // Speeds in, gravity scales out, with the curve below between them, going by the names. Retune
  // the three together.
  framework::FloatRange CarSpeedRangeForGravityScaling;
  framework::FloatRange CarGravityScaleOverSpeedRange;
  engine::AnimationCurve CarGravityScaleOverSpeedChangingCurve;
  float PlayerRespawnDelayAfterCrash = 0.0f;
  float CarRollbackDistanceAfterCrash = 0.0f;
  // Unlike the delay and rollback distance above, the two extra spacings are non-zero even in the
  // fallback record.
  float ExtraSpacingBetweenCarsOnRespawn = 1.0f;
  float ExtraSpacingFromObstaclesOnRespawn = 5.0f;
  float ObstaclesInFrontOfTheCarDetectionDistanceOnRespawn = 0.0f;
  float SwipeLengthToOffsetByOneUnit = 0.0f;
  framework::FloatRange ConstantLateralOffsetScreenXPositionRange;
  framework::FloatRange ConstantLateralOffsetChangingSpeedRange;
  float LateralOffsetSmoothingTime = 0.0f;
  float LateralOffsetSmoothingMaxSpeed = 0.0f;
  float SpawnAreaMinOffsetFromTrackStart = 20.0f;
  float SpacingBetweenCarPairs = 5.0f;
  float SpawnAreaTrackWidthFactor = 0.8f;
  int CarsNumberInPair = 2;
  framework::FloatRange CarStoppingAfterFinishTimeRange;
  engine::AnimationCurve CarStoppingAfterFinishCurve;
  std::string MainMusicTheme;
  std::string RaceMusicTheme;
  float MainThemeMenuVolume = 1.0f;
  float MainThemeRaceVolume = 1.0f;

  // Other classes can read the count but not set it: visit is the only writer here, and the value
  // is 0 until a stored one arrives.
  int OpponentCarsNumber() const { return m_OpponentCarsNumber; }

  template <class V>
  void visit(V& v) {
    v("EnableInGameAds", EnableInGameAds);
    v("RaceStartCountdownEnabled", RaceStartCountdownEnabled);
    v("OptimizeProjectionCalculation", OptimizeProjectionCalculation);
    v("UseJobForRoadSliceByDistanceEvaluation", UseJobForRoadSliceByDistanceEvaluation);
    v("CameraDefaultCullDistance", CameraDefaultCullDistance);
    v("CarOffTrackStateDetectionTime", CarOffTrackStateDetectionTime);
    v("CarUpsideDownStateDetectionTime", CarUpsideDownStateDetectionTime);
    v("CarStuckStateDetectionTime", CarStuckStateDetectionTime);
    v("CarSpeedRangeForObstacleRepulsionForce", CarSpeedRangeForObstacleRepulsionForce);
    v("ObstalceRepulsionForceOverCarSpeed", ObstalceRepulsionForceOverCarSpeed);
    v("ObstalceRepulsionForceMode", ObstalceRepulsionForceMode);
    v("ObstacleRepulsionEffectTime", ObstacleRepulsionEffectTime);
    v("CarSpeedRangeForGravityScaling", CarSpeedRangeForGravityScaling);
    v("CarGravityScaleOverSpeedRange", CarGravityScaleOverSpeedRange);
    v("CarGravityScaleOverSpeedChangingCurve", CarGravityScaleOverSpeedChangingCurve);
    v("PlayerRespawnDelayAfterCrash", PlayerRespawnDelayAfterCrash);
    v("CarRollbackDistanceAfterCrash", CarRollbackDistanceAfterCrash);
    v("ExtraSpacingBetweenCarsOnRespawn", ExtraSpacingBetweenCarsOnRespawn);
    v("ExtraSpacingFromObstaclesOnRespawn", ExtraSpacingFromObstaclesOnRespawn);
    v("ObstaclesInFrontOfTheCarDetectionDistanceOnRespawn", ObstaclesInFrontOfTheCarDetectionDistanceOnRespawn);
    v("SwipeLengthToOffsetByOneUnit", SwipeLengthToOffsetByOneUnit);
    v("ConstantLateralOffsetScreenXPositionRange", ConstantLateralOffsetScreenXPositionRange);
    v("ConstantLateralOffsetChangingSpeedRange", ConstantLateralOffsetChangingSpeedRange);
    v("LateralOffsetSmoothingTime", LateralOffsetSmoothingTime);
    v("LateralOffsetSmoothingMaxSpeed", LateralOffsetSmoothingMaxSpeed);
    // Stored under its member name, m_ prefix included, although callers know it as
    // OpponentCarsNumber().
    v("m_OpponentCarsNumber", m_OpponentCarsNumber);
    v("SpawnAreaMinOffsetFromTrackStart", SpawnAreaMinOffsetFromTrackStart);
    v("SpacingBetweenCarPairs", SpacingBetweenCarPairs);
    v("SpawnAreaTrackWidthFactor", SpawnAreaTrackWidthFactor);
    v("CarsNumberInPair", CarsNumberInPair);
    v("CarStoppingAfterFinishTimeRange", CarStoppingAfterFinishTimeRange);
    v("CarStoppingAfterFinishCurve", CarStoppingAfterFinishCurve);
    v("MainMusicTheme", MainMusicTheme);
    v("RaceMusicTheme", RaceMusicTheme);
    v("MainThemeMenuVolume", MainThemeMenuVolume);
    v("MainThemeRaceVolume", MainThemeRaceVolume);
  }

 private:
  int m_OpponentCarsNumber = 0;
};

}  // namespace game
